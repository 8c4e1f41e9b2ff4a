# Shared by the build scripts: where things are and how the compiler is launched.
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
jobs="$(nproc)"

# ccache makes a fresh clone on the same machine rebuild in seconds: paths are hashed
# relative to the clone, and the working directory is left out of the hash.
export CCACHE_BASEDIR="$root"
export CCACHE_NOHASHDIR=1
export CCACHE_SLOPPINESS="time_macros,include_file_mtime,include_file_ctime"
export CCACHE_MAXSIZE="${CCACHE_MAXSIZE:-8G}"

# configure_build DIR TYPE [extra cmake arguments...]
configure_build() {
    local dir="$1" type="$2"
    shift 2
    cmake -S "$root" -B "$root/$dir" -DCMAKE_BUILD_TYPE="$type" \
        -DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache "$@" >/dev/null
}

# timed LABEL COMMAND...: runs a command and says how long it took.
timed() {
    local label="$1" start end
    shift
    start=$(date +%s)
    "$@"
    end=$(date +%s)
    echo "== $label: $((end - start)) s"
}
