# Shared by scripts/run and scripts/test: installs what is missing from Debian's packages.
# Source it; it defines ensure_packages, as_root and the package lists.

set -euo pipefail

as_root() {
    if [ "$(id -u)" -eq 0 ]; then
        "$@"
    else
        sudo "$@"
    fi
}

# Debian packages the program needs to build and run.
BUILD_PACKAGES=(
    cmake ninja-build g++ ccache pkg-config
    qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins
    qt6-webengine-dev qt6-webengine-dev-tools libqt6webenginecore6-bin
    libgl-dev libglib2.0-dev libicu-dev
    fonts-liberation fonts-dejavu-core
)

# What the tests need on top: an X server for the browser engine's tests and a window
# manager with the tools to ask it about a window, pdftotext to read back what the printing
# tests print, Qt's JavaScript engine to run the generated page scripts, and the desktop's
# accessibility bus to ask the program what a screen reader hears, and the X protocol's
# library to ask to close a window as a window manager does.
TEST_PACKAGES=(
    xvfb xauth openbox x11-utils poppler-utils desktop-file-utils
    qt6-declarative-dev at-spi2-core libxcb1-dev
)

# The reference tree's DTD files.
MARKUP_PACKAGES=(
    w3c-sgml-lib
)

# FTP upload and the secret store for its password.
FTP_PACKAGES=(
    libcurl4-openssl-dev qtkeychain-qt6-dev libsecret-1-0
)
# The FTP tests' own server and secret store.
FTP_TEST_PACKAGES=(
    python3-pyftpdlib dbus gnome-keyring libsecret-1-0
)

ensure_packages() {
    local missing=()
    local pkg
    for pkg in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
            missing+=("$pkg")
        fi
    done
    if [ "${#missing[@]}" -eq 0 ]; then
        return 0
    fi
    echo "Installing: ${missing[*]}"
    as_root env DEBIAN_FRONTEND=noninteractive apt-get update -q
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
}

# Parallel jobs for building and testing: one per core, or QX_JOBS when set.
build_jobs() {
    if [ -n "${QX_JOBS:-}" ]; then echo "$QX_JOBS"; return; fi
    local cores
    cores=$(nproc 2>/dev/null || echo 2)
    echo "$cores"
}
