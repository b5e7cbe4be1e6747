#!/bin/sh
# Runs a test on an X display of its own under a window manager, so that the window states
# the test reads are those the window manager gives, not only those the program asked for.
# The X server picks a free display number itself and says which once it takes connections
# (choosing a number first and starting the server after can race with a test started
# beside this one). The server and the window manager end with the test.
work=$(mktemp -d) || exit 1
server=
manager=
cleanup() {
    [ -n "$manager" ] && kill "$manager" 2>/dev/null
    [ -n "$server" ] && kill "$server" 2>/dev/null && wait "$server"
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

fail() {
    echo "$1" >&2
    for log in "$work"/*.log; do
        [ -s "$log" ] && sed "s|^|$(basename "$log" .log): |" "$log" >&2
    done
    exit 1
}

# Waits, up to a minute (what a busy machine may need), until the command given holds; stops
# early when process $1 has ended.
wait_for() {
    process=$1
    shift
    tries=0
    until "$@"; do
        tries=$((tries + 1))
        if [ "$tries" -gt 1200 ] || ! kill -0 "$process" 2>/dev/null; then
            return 1
        fi
        sleep 0.05
    done
}

Xvfb -displayfd 3 -screen 0 1280x900x24 -nolisten tcp 3>"$work/display" >/dev/null 2>"$work/server.log" &
server=$!
wait_for "$server" test -s "$work/display" || fail "the X server did not start"
DISPLAY=:$(head -n 1 "$work/display")
export DISPLAY
unset XAUTHORITY

manager_ready() {
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"
}

# A window manager that ends at once (as openbox now and then does on a loaded machine) is
# started again; a test never runs without one.
attempt=0
until [ -n "$manager" ] && manager_ready; do
    attempt=$((attempt + 1))
    [ "$attempt" -gt 3 ] && fail "the window manager did not start"
    openbox >"$work/manager.log" 2>&1 &
    manager=$!
    if ! wait_for "$manager" manager_ready; then
        kill "$manager" 2>/dev/null
        manager=
    fi
done

"$@"
exit $?
