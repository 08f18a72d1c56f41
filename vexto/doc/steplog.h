// The step log: short tagged progress lines ("boot:name", "auto:saved"...)
// appended to "_vexto_step.txt" beside the program file (or in the user's
// application-data folder when the program's folder is not writable).
#pragma once

void step_log(const char *message);
// the log's path (computed once per process)
const char *step_log_path();
// one log line for the given clock reading, without the file
void step_log_format(char *buf, int size, int hour, int minute, int second, int ms, unsigned long pid,
                     const char *message);
