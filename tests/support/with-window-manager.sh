#!/bin/sh
# Runs a test on an X display of its own under a window manager, so that the window states
# the test reads are those the window manager gives, not only those the program asked for.
# The display number is chosen free by xvfb-run; the window manager ends with the test.
exec xvfb-run -a -s "-screen 0 1280x900x24" sh -c '
    openbox >/dev/null 2>&1 &
    manager=$!
    tries=0
    until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; do
        tries=$((tries + 1))
        if [ "$tries" -gt 600 ] || ! kill -0 "$manager" 2>/dev/null; then
            echo "the window manager did not start" >&2
            exit 1
        fi
        sleep 0.05
    done
    "$@"
    status=$?
    kill "$manager"
    exit "$status"
' with-window-manager "$@"
