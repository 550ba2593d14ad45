#!/usr/bin/env bash
# Cross-builds the Windows program, its launcher and the unit tests into build-windows/ (or
# $TC_WINDOWS_BUILD_DIR), lays the program out with its DLLs in build-windows/deploy/, and
# makes the installer TamberClips-VERSION-setup.exe and TamberClips-VERSION-portable.zip there.
# Installs what is missing from Debian first. The Qt for Windows comes from
# $TC_QT_WINDOWS_ARCHIVE (default: ../shared/qt-windows/qt6.4.2-mingw64.tar.xz beside the
# checkout), unpacked once into $TC_BUILD_CACHE (default ~/.cache/tamberclips-build); where
# there is no archive it is built from Debian's qt6-base source, which takes about an hour.
# Arguments are CMake options for the configuration.
set -euo pipefail
cd "$(dirname "$0")/.."
checkout=$PWD

packages=(
  cmake ninja-build ccache xz-utils
  qt6-base-dev qt6-base-dev-tools                  # moc, rcc and uic run on the host
  g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix mingw-w64-x86-64-dev binutils-mingw-w64-x86-64
  googletest                                       # its source, built for Windows with the tests
  wine wine64 libwine fonts-wine xvfb              # the tests run under Wine
  nsis zip socat
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
sudo=""; [ "$(id -u)" -ne 0 ] && sudo="sudo"
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  $sudo apt-get update -q
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

qt_version=6.4.2
qt_name=qt$qt_version-mingw64
qt_sha256=2a9c3ca8806c6408d72ed7694d9a587be739639d70edefce7e8a4ece2b24c2e3
cache=${TC_BUILD_CACHE:-$HOME/.cache/tamberclips-build}
archive=${TC_QT_WINDOWS_ARCHIVE:-$checkout/../shared/qt-windows/$qt_name.tar.xz}
qt=$cache/$qt_name
toolchain=$checkout/cmake/mingw64-toolchain.cmake

# Debian's qt6-base source, cross-built as the archive was: about an hour on two cores.
build_qt_from_source() {
  local work=$cache/qtbase-source
  echo "No Qt for Windows at $archive: building Qt $qt_version from Debian's qt6-base source (about an hour)."
  $sudo apt-get install -y -q --no-install-recommends dpkg-dev
  if ! apt-get source --print-uris qt6-base >/dev/null 2>&1; then
    # apt-get source needs the source entries of the machine's own archive.
    sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources \
      | $sudo tee /etc/apt/sources.list.d/debian-src.sources >/dev/null
    $sudo apt-get update -q
  fi
  rm -rf "$work"; mkdir -p "$work"
  (cd "$work" && apt-get source --download-only "qt6-base=$qt_version+dfsg-10" \
     && dpkg-source -x "qt6-base_$qt_version+dfsg-10.dsc" src)
  nice -n 19 cmake -G Ninja -S "$work/src" -B "$work/build" \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DMINGW_FIND_PACKAGE_MODE=ONLY \
    -DCMAKE_INSTALL_PREFIX="$work/$qt_name" -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=ON \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF \
    -DQT_BUILD_TOOLS_WHEN_CROSSCOMPILING=OFF -DFEATURE_pkg_config=OFF \
    -DINPUT_opengl=no -DFEATURE_opengl=OFF -DFEATURE_vulkan=OFF -DFEATURE_direct2d1_1=OFF \
    -DFEATURE_androiddeployqt=OFF \
    -DFEATURE_sql=OFF -DFEATURE_dbus=OFF -DFEATURE_printsupport=OFF \
    -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF -DFEATURE_icu=OFF -DFEATURE_zstd=OFF \
    -DFEATURE_system_zlib=OFF -DFEATURE_system_png=OFF -DFEATURE_system_jpeg=OFF \
    -DFEATURE_system_freetype=OFF -DFEATURE_system_harfbuzz=OFF -DFEATURE_system_pcre2=OFF \
    -DFEATURE_system_doubleconversion=OFF -DFEATURE_system_libb2=OFF \
    -DFEATURE_tabletevent=OFF \
    -DFEATURE_testlib=ON -DFEATURE_widgets=ON -DFEATURE_network=ON -DFEATURE_gui=ON
  nice -n 19 cmake --build "$work/build" -j2
  cmake --install "$work/build"
  x86_64-w64-mingw32-strip --strip-unneeded "$work/$qt_name"/bin/*.dll "$work/$qt_name"/plugins/*/*.dll
  mv "$work/$qt_name" "$qt"
  rm -rf "$work"
}

# Unpacked into a folder of its own and renamed when whole, so that an interrupted unpack
# or a second build at the same time never leaves half a Qt in the cache.
unpack_qt() {
  echo "$qt_sha256  $archive" | sha256sum --check --quiet
  local scratch
  scratch=$(mktemp -d "$cache/unpack.XXXXXX")
  tar -xJf "$archive" -C "$scratch"
  mv -T "$scratch/$qt_name" "$qt" 2>/dev/null || [ -f "$qt/lib/cmake/Qt6/Qt6Config.cmake" ]
  rm -rf "$scratch"
}

mkdir -p "$cache"
if [ ! -f "$qt/lib/cmake/Qt6/Qt6Config.cmake" ]; then
  if [ -f "$archive" ]; then unpack_qt; else build_qt_from_source; fi
fi

build_dir=${TC_WINDOWS_BUILD_DIR:-build-windows}
launcher=()
if command -v ccache >/dev/null; then
  # As in build.sh: other checkouts of the tree share the cache.
  export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=true
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi
# Release: the program ships without symbols, so none are made.
nice -n 10 cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_PREFIX_PATH="$qt" -DQT_HOST_PATH=/usr \
  -DTAMBER_BUILD_BENCH=OFF "${launcher[@]}" "$@" >/dev/null
nice -n 10 cmake --build "$build_dir" -j2
nice -n 10 cmake --build "$build_dir" --target deploy
# The per-user setup program and the portable .zip, beside the deployed folder.
bash packaging/windows/make-installer.sh "$build_dir/deploy" "$build_dir"
