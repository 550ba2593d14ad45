"""The Windows installer under Wine: packaging/windows/make-installer.sh makes the setup program
and the portable .zip from the deployed Windows build (TC_WINDOWS_DEPLOY, the folder with
tamberclips.exe and everything beside it), the setup installs silently into a fresh Wine prefix,
the installed program starts and closes on --quit, and the silent uninstaller takes away what was
installed, its Start-menu entry and its registry values."""
import filecmp
import glob
import os
import re
import shutil
import subprocess
import tempfile
import unittest
import zipfile

import desktop

HERE = os.path.dirname(os.path.abspath(__file__))
MAKE_INSTALLER = os.path.join(HERE, '..', '..', '..', 'packaging', 'windows', 'make-installer.sh')
UNINSTALL_KEY = r'HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\TamberClips'
RUN_KEY = r'HKCU\Software\Microsoft\Windows\CurrentVersion\Run'
WINE_TIMEOUT_S = 180


class WindowsInstaller(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.deployed = os.environ.get('TC_WINDOWS_DEPLOY', '')
        if not os.path.isfile(os.path.join(cls.deployed, 'tamberclips.exe')):
            # A failure, not a skip: a skipped run would pass for one that showed the installer works.
            raise AssertionError(f'no deployed Windows build in TC_WINDOWS_DEPLOY ({cls.deployed!r}): '
                                 'build the deploy target first')
        cls.scratch = tempfile.mkdtemp(prefix='tc-win-installer.')
        out = os.path.join(cls.scratch, 'out')
        made = subprocess.run([MAKE_INSTALLER, cls.deployed, out], capture_output=True, text=True, timeout=300)
        if made.returncode != 0:
            shutil.rmtree(cls.scratch, True)
            raise AssertionError('make-installer.sh failed:\n' + made.stdout + made.stderr)
        cls.setup_exe, cls.portable = made.stdout.split('\n')[:2]
        # A prefix of the test's own: nothing installed before, nothing left behind.
        cls.environment = dict(os.environ, WINEPREFIX=os.path.join(cls.scratch, 'prefix'), WINEDEBUG='-all',
                               WINEDLLOVERRIDES='mscoree,mshtml=')
        cls.wine('wineboot', '-i')

    @classmethod
    def tearDownClass(cls):
        subprocess.run(['wineserver', '-k'], env=cls.environment, timeout=WINE_TIMEOUT_S)
        shutil.rmtree(cls.scratch, True)

    @classmethod
    def wine(cls, *args, check=True):
        """Runs a Windows program (or Wine's own tool) to its end; returns the CompletedProcess."""
        command = list(args) if args[0] in ('wineboot', 'wineserver') else ['wine', *args]
        return subprocess.run(command, env=cls.environment, capture_output=True, text=True, check=check,
                              timeout=WINE_TIMEOUT_S)

    @classmethod
    def registry_value(cls, key, name):
        """The text of a registry value; None when the value or its key is missing."""
        query = cls.wine('reg', 'query', key, '/v', name, check=False)
        if query.returncode != 0:
            return None
        # "    NAME    REG_TYPE    DATA": four blanks apart, and a name may hold blanks itself.
        for line in query.stdout.splitlines():
            match = re.fullmatch(r' {4}(.+?) {4}(REG_\w+)(?: {4}(.*))?', line.rstrip('\r'))
            if match and match.group(1) == name:
                return match.group(3) or ''
        return None

    def user_folder(self):
        users = [path for path in glob.glob(os.path.join(self.environment['WINEPREFIX'], 'drive_c', 'users', '*'))
                 if os.path.basename(path) != 'Public']
        self.assertEqual(len(users), 1, users)
        return users[0]

    def install_folder(self):
        return os.path.join(self.user_folder(), 'AppData', 'Local', 'Programs', 'Tamber Clips')

    def start_menu_entry(self):
        return os.path.join(self.user_folder(), 'AppData', 'Roaming', 'Microsoft', 'Windows', 'Start Menu',
                            'Programs', 'Tamber Clips.lnk')

    def windows_path(self, path):
        relative = os.path.relpath(path, os.path.join(self.environment['WINEPREFIX'], 'drive_c'))
        return 'C:\\' + relative.replace('/', '\\')

    def deployed_files(self):
        return sorted(os.path.relpath(os.path.join(folder, name), self.deployed)
                      for folder, _, names in os.walk(self.deployed) for name in names)

    def test_installs_for_the_user_starts_and_uninstalls_without_a_trace(self):
        self.wine(self.setup_exe, '/S', '/AUTOSTART')
        folder = self.install_folder()
        program = os.path.join(folder, 'tamberclips.exe')
        self.assertTrue(desktop.wait_for(lambda: os.path.isfile(os.path.join(folder, 'Uninstall.exe')), timeout=30),
                        f'nothing installed in {folder}')
        # Every deployed file, unchanged, in its own folder.
        files = self.deployed_files()
        _, mismatch, errors = filecmp.cmpfiles(self.deployed, folder, files, shallow=False)
        self.assertEqual((mismatch, errors), ([], []))
        self.assertTrue(os.path.isfile(self.start_menu_entry()))
        windows_program = self.windows_path(program)
        self.assertEqual(self.registry_value(UNINSTALL_KEY, 'DisplayName'), 'Tamber Clips')
        self.assertEqual(self.registry_value(UNINSTALL_KEY, 'UninstallString'),
                         f'"{self.windows_path(folder)}\\Uninstall.exe"')
        self.assertEqual(self.registry_value(UNINSTALL_KEY, 'InstallLocation'), self.windows_path(folder))
        self.assertEqual(self.registry_value(RUN_KEY, 'Tamber Clips'), f'"{windows_program}"')

        # The installed program runs: its window comes, and goes on --quit.
        running = subprocess.Popen(['wine', windows_program], env=self.environment,
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.addCleanup(desktop.stop, running)
        self.assertTrue(desktop.wait_for(lambda: desktop.find_window('^ Tamber Clips'), timeout=60),
                        'the installed program showed no window')
        self.assertEqual(self.wine(windows_program, '--quit', check=False).returncode, 0)
        self.assertTrue(desktop.wait_for(lambda: running.poll() is not None, timeout=30), 'it did not quit')

        # A file of the user's in the folder stays, and with it the folder; everything else goes.
        with open(os.path.join(folder, 'mine.txt'), 'w') as mine:
            mine.write('kept')
        self.wine(os.path.join(folder, 'Uninstall.exe'), '/S')
        # The uninstaller runs on from a copy of itself, so its work ends after it returns.
        self.assertTrue(desktop.wait_for(lambda: os.listdir(folder) == ['mine.txt'], timeout=60),
                        f'left behind: {sorted(os.listdir(folder))}')
        self.assertFalse(os.path.exists(self.start_menu_entry()))
        self.assertIsNone(self.registry_value(UNINSTALL_KEY, 'DisplayName'))
        self.assertIsNone(self.registry_value(RUN_KEY, 'Tamber Clips'))
        # The sentinel that the registry was read at all: Wine's own values are still there.
        self.assertIsNotNone(self.registry_value(r'HKLM\Software\Microsoft\Windows NT\CurrentVersion',
                                                 'CurrentVersion'))

    def test_the_portable_zip_is_the_deployed_folder_keeping_its_store_beside_itself(self):
        with zipfile.ZipFile(self.portable) as archive:
            names = {name for name in archive.namelist() if not name.endswith('/')}
            self.assertEqual(names, {f'Tamber Clips/{name}' for name in self.deployed_files()}
                             | {'Tamber Clips/ClipZarn.ini'})
            self.assertEqual(archive.read('Tamber Clips/ClipZarn.ini'), b'')
            with open(os.path.join(self.deployed, 'tamberclips.exe'), 'rb') as program:
                self.assertEqual(archive.read('Tamber Clips/tamberclips.exe'), program.read())


if __name__ == '__main__':
    unittest.main()
