// The clipboard's file-drop block (CF_HDROP): a 20-byte header (offset of
// the list, drop point x and y, non-client flag, wide flag) followed by the
// paths as UTF-16LE, each ending in a 0 character, and a 0 character ending
// the list. Wide text, so a Chinese path survives any display language.
#pragma once
#include <string>
#include <vector>

enum { VX_DROP_HEADER = 20 };
// the whole block; empty when no path converts
std::string drop_files_block(const std::vector<std::string> &gbk_paths);
