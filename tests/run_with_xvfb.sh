#!/usr/bin/env bash
# Runs one test program under an X server of its own and ends with the
# program's exit status.
#
# Usage: run_with_xvfb.sh <Xvfb> <test program> [arguments...]
#
# Xvfb takes the first free display number itself (-displayfd) and writes it
# back here, so tests that start side by side never race for a number, and a
# display in use or a stale lock file is passed over. The server is ended
# however the test ends: passed, failed, crashed, or this script stopped by a
# signal.
set -u

xvfb=$1
shift

work=$(mktemp -d "${TMPDIR:-/tmp}/kestrava-xvfb.XXXXXX") || exit 1
server_pid=
test_pid=

# Ends the test (still running only when a signal stopped this script), then
# the server, and removes the work directory.
end() {
    if [[ -n $test_pid ]]; then
        kill -KILL "$test_pid" 2>/dev/null
        wait "$test_pid" 2>/dev/null
    fi
    if [[ -n $server_pid ]]; then
        kill -TERM "$server_pid" 2>/dev/null
        wait "$server_pid" 2>/dev/null
    fi
    rm -rf "$work"
}
trap end EXIT
trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 143' TERM

# The server writes its display number and a newline to fd 3, here a FIFO:
# reading it waits until the server accepts connections.
mkfifo "$work/display" || exit 1
"$xvfb" -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset \
    3>"$work/display" 2>"$work/server.log" </dev/null &
server_pid=$!
display=
read -r -t 60 display <"$work/display"
if [[ ! $display =~ ^[0-9]+$ ]]; then
    echo "run_with_xvfb.sh: Xvfb did not start:" >&2
    cat "$work/server.log" >&2
    exit 1
fi

# The test runs in the background so that a signal reaches the traps above
# at once rather than after the test has ended.
DISPLAY=:$display "$@" &
test_pid=$!
wait "$test_pid"
status=$?
test_pid=
exit "$status"
