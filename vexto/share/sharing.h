// The four ways of handing the form file on (分享): the clipboard for a chat
// program, mail, the Bluetooth wizard and the file manager, with the pieces
// that are worth testing on their own.
#pragma once
#include "../seam.h"
#include <functional>
#include <string>

enum { SHARE_COPY = 0, SHARE_MAIL = 1, SHARE_BLUETOOTH = 2, SHARE_FOLDER = 3 };

void ShareTip(vx_hwnd main, const char *text, const char *caption);
// the part after the last backslash or slash, at most size - 1 bytes
void ShareBaseName(const char *path, char *out, int size);
// the file as a file-drop list / the path as text; 1 when the clipboard was set
int ShareClipCopy(vx_hwnd main, const char *path);
int ShareClipCopyText(vx_hwnd main, const char *path);
// 1 when a non-empty text value was read (at most 260 bytes)
int ShareRegStr(int root, const char *key, const char *value, char *out, int size);

// The WeChat lookup over any registry and file test: the install paths of
// the five registry entries in order (the first non-empty one decides),
// "WeChat.exe" or "Weixin.exe" in it, else the fixed locations. 1 with the
// program's path in out.
typedef std::function<int(int root, const char *key, const char *value, char *out, int size)> ShareRegFn;
typedef std::function<int(const char *path)> ShareExistsFn;
int share_wechat_lookup(const ShareRegFn &reg, const ShareExistsFn &exists, char *out, int size);
// the same over the real registry and files
int ShareFindWeChat(char *out, int size);

// "mailto:?subject=vexto%20表单%20-" and the name with every character a
// mailto URL reserves percent-encoded (double-byte characters stay whole)
std::string share_mailto_url(const char *base_name);
// Simple MAPI with the form as the one attachment; 1 when the client took it
int ShareSendMail(vx_hwnd main, const char *path);
// the Bluetooth wizard; 0 when it is missing
int ShareToBluetooth(vx_hwnd main, const char *path);
