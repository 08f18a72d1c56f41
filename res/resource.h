// Resource identifiers shared by the resource scripts and the program.
#pragma once

// The document icon (res/sample.ico), also the program's window icon.
#define IDI_VEXTO 101
