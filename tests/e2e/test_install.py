"""The Debian package: built with cpack, unpacked into a scratch root, and the installed
program run from there: its switches, its desktop entry, icon, metainfo and man page, a start
from the desktop entry's Exec line that finds the launcher where the install put it, and the
autostart switch."""
import atexit
import gzip
import os
import re
import shlex
import shutil
import subprocess
import tempfile
import unittest

import desktop
from fixtures.actions import ActionTestCase, write_script

PACKAGE_TIMEOUT_S = 240
_installed = {}


def installed():
    """(root, .deb path, package fields) of the package, built and unpacked once per run."""
    if not _installed:
        scratch = tempfile.mkdtemp(prefix='tc-package.')
        atexit.register(shutil.rmtree, scratch, True)
        result = subprocess.run([os.environ['CPACK'], '-G', 'DEB', '-B', os.path.join(scratch, 'out'),
                                 '--config', os.path.join(os.environ['TC_BUILD_DIR'], 'CPackConfig.cmake')],
                                capture_output=True, timeout=PACKAGE_TIMEOUT_S)
        if result.returncode != 0:
            raise RuntimeError('cpack failed:\n' + (result.stdout + result.stderr).decode(errors='replace'))
        out = os.path.join(scratch, 'out')
        debs = [name for name in os.listdir(out) if name.endswith('.deb')]
        assert len(debs) == 1, debs
        deb = os.path.join(out, debs[0])
        root = os.path.join(scratch, 'root')
        subprocess.run(['dpkg-deb', '-x', deb, root], check=True, timeout=60)
        fields = subprocess.run(['dpkg-deb', '-f', deb], check=True, capture_output=True,
                                timeout=60).stdout.decode()
        _installed.update(root=root, deb=deb,
                          fields=dict(re.findall(r'^(\S+): (.*)$', fields, re.MULTILINE)))
    return _installed['root'], _installed['deb'], _installed['fields']


def desktop_entry_value(path, key):
    with open(path, encoding='utf-8') as f:
        match = re.search(rf'^{key}=(.*)$', f.read(), re.MULTILINE)
    return match.group(1) if match else None


class Package(unittest.TestCase):
    def setUp(self):
        self.root, self.deb, self.fields = installed()

    def path(self, *parts):
        return os.path.join(self.root, 'usr', *parts)

    def test_the_package_says_what_it_is_and_needs_packages_that_exist(self):
        self.assertEqual(self.fields['Package'], 'tamberclips')
        self.assertEqual(self.fields['Section'], 'utils')
        self.assertTrue(self.fields.get('Maintainer'))
        version = desktop.run(self.path('bin', 'tamberclips'), '--version').stdout.decode()
        self.assertEqual(version, f"tamberclips {self.fields['Version']}\n")
        depends = [alternatives.split('|') for alternatives in self.fields['Depends'].split(',')]
        names = [[re.sub(r'\s*\(.*\)', '', name).strip() for name in group] for group in depends]
        for needed in ('libqt6widgets6', 'libqt6gui6', 'libx11-6', 'xdg-utils'):
            self.assertIn([needed], names)
        # Every dependency is a package that this machine, which runs the program, has.
        for group in names:
            installed_here = [name for name in group if 'install ok installed' in desktop.run(
                'dpkg-query', '-W', '-f', '${Status}', name, check=False).stdout.decode()]
            self.assertTrue(installed_here, f'no package of {group} is installed')

    def test_the_installed_program_answers_help_without_a_display(self):
        result = desktop.run('env', '-u', 'DISPLAY', self.path('bin', 'tamberclips'), '--help')
        self.assertTrue(result.stdout.startswith(b'Usage: tamberclips'), result.stdout)
        self.assertIn(b'--autostart', result.stdout)

    def test_the_files_of_the_desktop_are_valid_and_in_their_places(self):
        entry = self.path('share', 'applications', 'tamberclips.desktop')
        result = desktop.run('desktop-file-validate', entry, check=False)
        self.assertEqual((result.returncode, result.stdout + result.stderr), (0, b''))
        metainfo = self.path('share', 'metainfo', 'org.tamberclips.TamberClips.metainfo.xml')
        result = desktop.run('appstreamcli', 'validate', '--no-net', metainfo, check=False)
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)

        icon = desktop_entry_value(entry, 'Icon')
        self.assertTrue(os.path.isfile(self.path('share', 'icons', 'hicolor', 'scalable', 'apps', icon + '.svg')))
        for size in (16, 22, 24, 32, 48, 64, 128, 256):
            with open(self.path('share', 'icons', 'hicolor', f'{size}x{size}', 'apps', icon + '.png'), 'rb') as f:
                header = f.read(24)
            self.assertEqual(header[:8], b'\x89PNG\r\n\x1a\n')
            self.assertEqual(header[16:24], size.to_bytes(4, 'big') * 2)

        with gzip.open(self.path('share', 'man', 'man1', 'tamberclips.1.gz')) as f:
            page = f.read().decode()
        self.assertTrue(page.startswith('.TH TAMBERCLIPS 1'))
        # The page lists every switch that --help lists.
        usage = desktop.run(self.path('bin', 'tamberclips'), '--help').stdout.decode()
        for switch in set(re.findall(r'--[a-z-]+', usage)):
            self.assertIn(switch.replace('-', r'\-'), page)

    def test_the_launcher_and_the_help_pages_are_out_of_the_path_where_the_program_looks(self):
        self.assertFalse(os.path.exists(self.path('bin', 'lnch')))
        self.assertTrue(os.access(self.path('lib', 'tamberclips', 'lnch'), os.X_OK))
        source_help = os.path.join(os.path.dirname(__file__), '..', '..', 'resources', 'Help')
        if os.path.isdir(source_help):
            for name in os.listdir(source_help):
                self.assertTrue(os.path.isfile(self.path('share', 'tamberclips', 'Help', name)), name)

    def test_the_autostart_switch_writes_a_valid_entry_that_starts_the_installed_program(self):
        with tempfile.TemporaryDirectory() as config:
            program = self.path('bin', 'tamberclips')
            app_folder = os.path.join(config, 'clips')
            switch = ('env', '-u', 'DISPLAY', f'XDG_CONFIG_HOME={config}', program, '--app-folder', app_folder,
                      '--autostart')
            result = desktop.run(*switch, 'on')
            entry = os.path.join(config, 'autostart', 'tamberclips.desktop')
            self.assertIn(entry.encode(), result.stdout)
            result = desktop.run('desktop-file-validate', entry, check=False)
            self.assertEqual((result.returncode, result.stdout + result.stderr), (0, b''))
            # The session starts the same program on the same store.
            self.assertEqual(desktop_entry_value(entry, 'Exec'), f'{program} --app-folder {app_folder}')

            desktop.run(*switch, 'off')
            self.assertFalse(os.path.exists(entry))
            result = desktop.run(*switch, 'maybe', check=False)
            self.assertEqual(result.returncode, 2)
            self.assertIn(b'on or off', result.stderr)


class StartFromTheDesktopEntry(ActionTestCase):
    """The installed program as a desktop starts it: the Exec line, found on the PATH, with
    its default application folder."""

    def start(self):
        root = installed()[0]
        self.app_folder = os.path.join(os.environ['XDG_DATA_HOME'], 'tamberclips')
        exec_line = desktop_entry_value(os.path.join(root, 'usr', 'share', 'applications', 'tamberclips.desktop'), 'Exec')
        command = [word for word in shlex.split(exec_line) if not re.fullmatch(r'%[a-zA-Z]', word)]
        environment = dict(os.environ, PATH=os.path.join(root, 'usr', 'bin') + os.pathsep + os.environ['PATH'],
                           HOME=os.path.dirname(os.environ['XDG_DATA_HOME']))
        self.assertEqual(shutil.which(command[0], path=environment['PATH']),
                         os.path.join(root, 'usr', 'bin', 'tamberclips'))
        process = subprocess.Popen(command, env=environment)
        self.processes.append(process)
        return process

    def test_it_starts_and_runs_a_clip_through_the_installed_launcher(self):
        self.assertTrue(os.path.isfile(os.path.join(self.app_folder, 'ClipZarn.ini')))
        tools = os.path.join(self.scratch.name, 'tools')
        write_script(os.path.join(tools, 'mark.sh'), 'printf "%s\\n" "$PWD" "$@" > "$PWD/ran"\n')
        self.press_action_button_of(os.path.join(tools, 'mark.sh') + ' installed')
        self.assertEqual(self.read_when_written(os.path.join(tools, 'ran')), [tools, 'installed'])


if __name__ == '__main__':
    unittest.main()
