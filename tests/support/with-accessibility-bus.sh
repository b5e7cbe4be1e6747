#!/bin/sh
# Runs a command on a private D-Bus session of its own, where the desktop's accessibility bus
# (AT-SPI, with its registry) starts when the toolkit's bridge asks for it, the bridge on
# whether or not a screen reader runs: what readers get over the bus, all gone when the
# command ends.
set -eu

home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
mkdir -m 700 "$home/run"
export HOME="$home" XDG_DATA_HOME="$home/data" XDG_CONFIG_HOME="$home/config" \
       XDG_CACHE_HOME="$home/cache" XDG_RUNTIME_DIR="$home/run" QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1

dbus-run-session -- "$@"
