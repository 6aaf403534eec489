# Sourced by the fuzz targets' build scripts: what they share.
#   fuzz_setup NAME [PACKAGE...]
#                         sets `root` (the source tree) and `out` (FUZZ_OUT, or build-fuzz/NAME
#                         of the tree) with its corpus folder, and installs what the target needs
#                         when it is missing: clang, libFuzzer's runtime, python3 (for the seed
#                         scripts) and the Debian packages named (a library's headers).
#   FUZZ_FLAGS            clang's flags for a libFuzzer target with AddressSanitizer and UBSan.
#   FUZZ_WIN32_TYPES      the flags that let code naming Win32 types compile against Wine's
#                         headers (for readers that make no Win32 call themselves); a target that
#                         uses them names libwine-dev to fuzz_setup.
#   FUZZ_FRAMEWORK_CLASSES
#                         the flag a target needs when its headers reach the framework's class
#                         registry (framework/classes.h): its templates cast to classes it only
#                         declares, which g++ checks where they are used and clang at once
#                         unless told to wait.
#   fuzz_run BIN MAXLEN [SECONDS]
#                         fuzzes BIN on its corpus for SECONDS (600 when not given) with inputs
#                         of at most MAXLEN bytes; findings are written beside BIN as crash-*,
#                         leak-*, timeout-* or oom-*.

FUZZ_FLAGS=(-std=c++17 -g -O1 -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined -Wall)
FUZZ_WIN32_TYPES=(-Wno-pragma-pack -DNOMINMAX -DWIN32_LEAN_AND_MEAN -DSTRICT -I/usr/include/wine/wine/windows)
FUZZ_FRAMEWORK_CLASSES=(-fdelayed-template-parsing)

# Installs the Debian packages given that are not installed yet: as root directly, otherwise
# through sudo; stops with a message saying what to install when neither is possible.
fuzz_install() {
  local missing=() package
  for package in "$@"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
      missing+=("$package")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local run=()
  if [ "$(id -u)" -ne 0 ]; then
    if command -v sudo >/dev/null 2>&1; then
      run=(sudo)
    else
      echo "fuzz: needs the Debian packages ${missing[*]}, and can install them only as root or" \
           "with sudo; install them, then run this again." >&2
      exit 1
    fi
  fi
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  "${run[@]}" apt-get update -q
  "${run[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
}

fuzz_setup() {
  root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
  out=${FUZZ_OUT:-$root/build-fuzz/$1}
  shift
  local needed=("$@")
  # Tools found on the PATH serve whatever installed them; only missing ones are installed.
  command -v clang++ >/dev/null 2>&1 || needed+=(clang)
  command -v python3 >/dev/null 2>&1 || needed+=(python3)
  ls /usr/lib/llvm-*/lib/clang/*/lib/linux/libclang_rt.fuzzer-x86_64.a >/dev/null 2>&1 ||
    needed+=(libclang-rt-14-dev)
  fuzz_install "${needed[@]}"
  mkdir -p "$out/corpus"
}

fuzz_run() {
  "$1" -max_total_time="${3:-600}" -max_len="$2" -rss_limit_mb=2048 -timeout=10 \
    -artifact_prefix="$(dirname "$1")/" "$(dirname "$1")/corpus"
}
