#!/bin/sh
# Runs a command with a secret store of its own: a private D-Bus session bus and an unlocked
# GNOME Keyring in a throw-away home, all gone when the command ends.
set -eu

home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
mkdir -m 700 "$home/run"
export HOME="$home" XDG_DATA_HOME="$home/data" XDG_CONFIG_HOME="$home/config" \
       XDG_RUNTIME_DIR="$home/run"

# Inside the session: unlock (and so create) the keyring, wait until its Secret Service
# answers on the bus, then become the command. The keyring ends with the bus.
dbus-run-session -- sh -c '
    printf "%s" unlock-me | gnome-keyring-daemon --unlock --components=secrets >/dev/null
    tries=0
    until dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
              org.freedesktop.DBus.NameHasOwner string:org.freedesktop.secrets 2>/dev/null \
          | grep -q "boolean true"; do
        tries=$((tries + 1))
        if [ "$tries" -ge 1200 ]; then
            echo "the secret store did not come up" >&2
            exit 1
        fi
        sleep 0.05
    done
    exec "$@"
' with-secret-store "$@"
