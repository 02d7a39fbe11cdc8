#!/usr/bin/env bash
# Builds the libraries of the Windows game (SFML and what it needs, GoogleTest
# for the Windows unit tests) from Debian source packages with MinGW-w64, into
# a cache outside the clone. Prints the prefix of the built libraries.
#
# The cache key is a hash of this script, the toolchain file, the source
# versions and the compiler, so only the first build on a machine pays. A
# prefix is built in a scratch directory and renamed into place at the very
# end: an interrupted build leaves no prefix that looks complete.
#
# Sources are verified before use: apt checks every file it downloads against
# the signed Sources index, dpkg-source checks the .dsc hashes when unpacking,
# and OpenAL Soft's tarball is checked once more against trixie's index.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
toolchain=$here/mingw-w64.cmake
cache_root=${XDG_CACHE_HOME:-$HOME/.cache}/velmora/windows-deps
jobs=${JOBS:-2}

bookworm_sources=(freetype libogg libvorbis flac libsfml googletest)
# bookworm's OpenAL Soft files are no longer served; trixie's upstream tarball is.
openal_upstream=1.24.2
compiler=x86_64-w64-mingw32-g++-posix

log() { echo "build-deps: $*" >&2; }
die() { log "$*"; exit 1; }

command -v "$compiler" >/dev/null || die "$compiler is missing: run tools/setup.sh"
command -v dpkg-source >/dev/null || die "dpkg-source is missing: run tools/setup.sh"

# The newest version of source package $1 that apt knows of.
source_version() {
  local best="" v
  for v in $(apt-cache showsrc --only-source "$1" 2>/dev/null | awk '/^Version:/ {print $2}'); do
    if [ -z "$best" ] || dpkg --compare-versions "$v" gt "$best"; then best=$v; fi
  done
  echo "$best"
}

pins=()
for pkg in "${bookworm_sources[@]}"; do
  version=$(source_version "$pkg")
  [ -n "$version" ] || die "no source package $pkg: the deb-src entry is missing (run tools/setup.sh)"
  pins+=("$pkg=$version")
done

key=$( { cat "${BASH_SOURCE[0]}" "$toolchain"
         printf '%s\n' "${pins[@]}" "openal-soft=$openal_upstream"
         "$compiler" --version | head -n 1; } | sha256sum | cut -c1-16)
final=$cache_root/$key

if [ -f "$final/.complete" ]; then
  echo "$final"
  exit 0
fi

mkdir -p "$cache_root"
# One build at a time per machine; whoever waited finds the cache filled.
exec 9>"$cache_root/.lock"
flock 9
if [ -f "$final/.complete" ]; then
  echo "$final"
  exit 0
fi

work=$(mktemp -d "$cache_root/.build.XXXXXX")
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix
mkdir -p "$work/src" "$work/logs" "$prefix/share/licenses"
started=$SECONDS

log "building into $final (logs in $work/logs while it runs)"

# ---------------------------------------------------------------- sources
(cd "$work/src" && apt-get source --download-only -qq "${pins[@]}") >"$work/logs/apt-source.log" 2>&1 \
  || { cat "$work/logs/apt-source.log" >&2; die "could not download the bookworm sources"; }
for dsc in "$work"/src/*.dsc; do
  (cd "$work/src" && dpkg-source -x "$dsc") >>"$work/logs/dpkg-source.log" 2>&1 \
    || { cat "$work/logs/dpkg-source.log" >&2; die "unpacking $dsc failed its checks"; }
done

# trixie's source index, through a private apt configuration that leaves the
# system's sources alone, from the archive mirror apt already uses.
mirror=$("$here/../debian-mirror.sh")
apt_dir=$work/apt-trixie
mkdir -p "$apt_dir/parts" "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"
echo "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] $mirror trixie main" \
  >"$apt_dir/sources.list"
apt_private=(-o "Dir::Etc::SourceList=$apt_dir/sources.list" -o "Dir::Etc::SourceParts=$apt_dir/parts"
             -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache"
             -o "APT::Sandbox::User=$(id -un)")
apt-get "${apt_private[@]}" update -qq >"$work/logs/apt-trixie.log" 2>&1 \
  || { cat "$work/logs/apt-trixie.log" >&2; die "could not read trixie's source index"; }
openal_orig=openal-soft_${openal_upstream}.orig.tar.gz
openal_sha=$(apt-cache "${apt_private[@]}" showsrc --only-source openal-soft \
  | awk -v f="$openal_orig" '/^Checksums-Sha256:/ {in_sums = 1; next} /^[^ ]/ {in_sums = 0}
                             in_sums && $3 == f {print $1; exit}')
[ -n "$openal_sha" ] || die "trixie's index does not list $openal_orig"
# Only the upstream tarball of that version is still served, so it is fetched
# alone, by apt's own downloader, which checks it against the index's hash.
openal_dir=$(apt-cache "${apt_private[@]}" showsrc --only-source openal-soft | awk '/^Directory:/ {print $2; exit}')
mkdir -p "$work/src/trixie"
/usr/lib/apt/apt-helper "${apt_private[@]}" download-file "$mirror/$openal_dir/$openal_orig" \
  "$work/src/trixie/$openal_orig" "SHA256:$openal_sha" >"$work/logs/apt-source-trixie.log" 2>&1 \
  || { cat "$work/logs/apt-source-trixie.log" >&2; die "could not download $openal_orig"; }
echo "$openal_sha  $work/src/trixie/$openal_orig" | sha256sum -c --quiet - >&2 \
  || die "$openal_orig does not match trixie's signed index"
mkdir -p "$work/src/openal-soft"
tar -xzf "$work/src/trixie/$openal_orig" -C "$work/src/openal-soft" --strip-components=1

# ---------------------------------------------------------------- builds
# build NAME SOURCE-DIR CMAKE-ARGS...: a static Release build installed into the prefix.
build() {
  local name=$1 src=$2 t0=$SECONDS
  shift 2
  log "$name ..."
  { cmake -S "$src" -B "$work/build/$name" -G "Unix Makefiles" \
      -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DVELMORA_WINDOWS_PREFIX="$prefix" \
      -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF "$@" \
    && cmake --build "$work/build/$name" -j "$jobs" \
    && cmake --install "$work/build/$name"; } >"$work/logs/$name.log" 2>&1 \
    || { tail -n 40 "$work/logs/$name.log" >&2; die "$name failed"; }
  log "$name done in $((SECONDS - t0)) s"
}

srcdir() { ls -d "$work"/src/"$1"-[0-9]*/ | head -n 1; }

build freetype "$(srcdir freetype)" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
build libogg "$(srcdir libogg)" -DINSTALL_DOCS=OFF
build libvorbis "$(srcdir libvorbis)"
build flac "$(srcdir flac)" -DBUILD_CXXLIBS=OFF -DBUILD_PROGRAMS=OFF -DBUILD_EXAMPLES=OFF -DBUILD_TESTING=OFF \
  -DBUILD_DOCS=OFF -DINSTALL_MANPAGES=OFF -DWITH_OGG=OFF -DWITH_STACK_PROTECTOR=OFF -DWITH_FORTIFY_SOURCE=OFF
# OpenAL Soft is LGPL: it ships as OpenAL32.dll beside the game.
build openal-soft "$work/src/openal-soft" -DBUILD_SHARED_LIBS=ON -DLIBTYPE=SHARED -DALSOFT_UTILS=OFF \
  -DALSOFT_EXAMPLES=OFF -DALSOFT_TESTS=OFF -DALSOFT_NO_CONFIG_UTIL=ON -DALSOFT_INSTALL_CONFIG=OFF \
  -DALSOFT_INSTALL_HRTF_DATA=OFF -DALSOFT_INSTALL_AMBDEC_PRESETS=OFF -DALSOFT_INSTALL_EXAMPLES=OFF \
  -DALSOFT_INSTALL_UTILS=OFF -DALSOFT_UPDATE_BUILD_VERSION=OFF -DALSOFT_STATIC_LIBGCC=ON \
  -DALSOFT_STATIC_STDCXX=ON -DALSOFT_STATIC_WINPTHREAD=ON
# Letter case on a Linux file system: SFML looks for "openal32" and names
# "OpenGL32", where OpenAL Soft installs libOpenAL32.dll.a and MinGW ships libopengl32.a.
ln -s libOpenAL32.dll.a "$prefix/lib/libopenal32.dll.a"
sfml_src=$(srcdir libsfml)
sed -i 's/OpenGL32/opengl32/g' "$sfml_src/cmake/SFMLConfigDependencies.cmake.in"
build sfml "$sfml_src" -DSFML_USE_SYSTEM_DEPS=ON -DSFML_BUILD_NETWORK=OFF -DSFML_BUILD_EXAMPLES=OFF \
  -DSFML_BUILD_DOC=OFF -DSFML_USE_STATIC_STD_LIBS=ON
build googletest "$(srcdir googletest)" -DBUILD_GMOCK=OFF -DINSTALL_GTEST=ON

# ---------------------------------------------------------------- licences
# The texts the player's download carries for the libraries linked into it.
lic=$prefix/share/licenses
cp "$sfml_src/license.md" "$lic/SFML.txt"
cp "$(srcdir freetype)/docs/FTL.TXT" "$lic/FreeType-FTL.txt"
cp "$(srcdir libogg)/COPYING" "$lic/libogg.txt"
cp "$(srcdir libvorbis)/COPYING" "$lic/libvorbis.txt"
cp "$(srcdir flac)/COPYING.Xiph" "$lic/FLAC.txt"
cp "$work/src/openal-soft/COPYING" "$lic/OpenAL-Soft-LGPL.txt"

printf '%s\n' "${pins[@]}" "openal-soft=$openal_upstream sha256:$openal_sha" >"$prefix/SOURCES"
touch "$prefix/.complete"
mv -T "$prefix" "$final"
log "done in $((SECONDS - started)) s"
echo "$final"
