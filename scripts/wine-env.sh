# Sourced by the run and test scripts: a Wine prefix inside the build folder,
# a private Xvfb display when asked for, and a persistent wineserver. Every
# process started here is stopped by process id in wine_env_stop.
# Usage: . scripts/wine-env.sh BUILD_DIR [xvfb]
_wbuild=$(cd "$1" && pwd)
export WINEPREFIX="$_wbuild/wineprefix"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
export LANG=zh_CN.UTF-8 LC_ALL=zh_CN.UTF-8
_xvfb_pid=""
_wsrv_pid=""

wine_env_stop() {
  wineserver -k >/dev/null 2>&1 || true
  [ -n "$_wsrv_pid" ] && kill "$_wsrv_pid" 2>/dev/null || true
  [ -n "$_xvfb_pid" ] && kill "$_xvfb_pid" 2>/dev/null || true
  [ -n "$_xvfb_pid" ] && wait "$_xvfb_pid" 2>/dev/null || true
  _xvfb_pid=""; _wsrv_pid=""
}

if [ "${2:-}" = xvfb ]; then
  _dispfile=$(mktemp)
  exec 3>"$_dispfile"
  Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
  _xvfb_pid=$!
  exec 3>&-
  for _ in $(seq 100); do [ -s "$_dispfile" ] && break; sleep 0.1; done
  export DISPLAY=":$(cat "$_dispfile")"
  rm -f "$_dispfile"
fi

if [ ! -f "$WINEPREFIX/system.reg" ]; then
  echo "creating Wine prefix in $WINEPREFIX"
  wineboot -i >/dev/null 2>&1 || true
  wineserver -w
  wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
  mkdir -p "$WINEPREFIX/drive_c/windows/Fonts"
  for f in /usr/share/wine/fonts/*.ttf; do
    ln -sf "$f" "$WINEPREFIX/drive_c/windows/Fonts/" 2>/dev/null || true
  done
  wineserver -w
fi
wineserver -f -p </dev/null >/dev/null 2>&1 &
_wsrv_pid=$!
# Start Wine's own services now, detached from our pipes: started later by a
# test they would inherit its output pipe and keep ctest waiting for EOF.
wine cmd.exe /c exit </dev/null >/dev/null 2>&1 || true
