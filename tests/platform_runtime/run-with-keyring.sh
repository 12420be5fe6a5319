#!/bin/sh
# Runs a test under a private D-Bus session with an unlocked gnome-keyring of its own.
# A missing peer fails the test (scripts/install-deps installs them).
for tool in dbus-run-session gnome-keyring-daemon; do
    command -v "$tool" >/dev/null 2>&1 || { echo "missing $tool: run scripts/install-deps" >&2; exit 1; }
done
scratch=$(mktemp -d) || exit 1
trap 'rm -rf "$scratch"' EXIT
export HOME="$scratch" XDG_DATA_HOME="$scratch/data" XDG_CONFIG_HOME="$scratch/config" XDG_RUNTIME_DIR="$scratch/run"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
dbus-run-session -- sh -c '
    printf %s kerlo-test | gnome-keyring-daemon --unlock --components=secrets >/dev/null || exit 1
    KERLO_KEYRING=1 "$@"' sh "$@"
