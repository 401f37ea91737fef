#!/usr/bin/env bash
# jail.sh writable-folder... -- command...: runs the command in a mount
# namespace of its own where every file system is read-only but the folders
# given. The dialogue targets need it: their keys may take the file screens to
# any folder and write a target there, as a user may.
set -euo pipefail
writable=()
while [ $# -gt 0 ] && [ "$1" != "--" ]; do
  writable+=("$(realpath "$1")")
  shift
done
shift
# Root may make the namespace itself; anyone else (or a root without the
# right, in a container) through a user namespace of its own.
as_root=()
unshare --mount true 2>/dev/null || as_root=(--map-root-user)
exec unshare --mount --propagation private "${as_root[@]}" bash -c '
  set -e
  n=$1
  shift
  keep=("${@:1:$n}")
  shift "$n"
  for d in "${keep[@]}"; do mount --bind "$d" "$d"; done
  while read -r _ point _; do
    point=$(printf "%b" "$point") # a blank is \040 there
    case $point in /proc | /proc/* | /sys | /sys/*) continue ;; esac
    skip=0
    for d in "${keep[@]}"; do [ "$point" = "$d" ] && skip=1; done
    [ $skip -eq 1 ] || mount -o remount,bind,ro "$point" 2>/dev/null || true
  done < /proc/self/mounts
  for d in "${keep[@]}"; do touch "$d/.jail-check" && rm -f "$d/.jail-check"; done
  if touch /.jail-check 2>/dev/null; then
    rm -f /.jail-check
    echo "jail.sh: / is still writable" >&2
    exit 125
  fi
  exec "$@"
' jail "${#writable[@]}" "${writable[@]}" "$@"
