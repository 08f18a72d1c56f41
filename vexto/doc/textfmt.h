// Two small text helpers of the main window: today's date for dated ticks
// and a text made usable as a file name.
#pragma once

// Appends today's local date as year-month-day without leading zeros
// ("2026-1-5") to the text already in buf; never writes past size bytes.
char *FormatDateTime(char *buf, int size);
// Replaces \ / : * ? > < " | and blanks by '-' in place; the two bytes of a
// GBK character are left alone (a trail byte may equal '\' or '|').
char *removespacial(char *text);
