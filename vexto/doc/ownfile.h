// Where the program keeps the files it writes for itself (the remembered
// folder, the step log): beside the program when that folder is writable,
// otherwise in the user's application-data folder, so that a copy installed
// under Program Files still remembers and logs.
#pragma once

// the folder for the program's own files, with its trailing separator
// (computed once per process); "" when neither place can be written
const char *own_dir();
// makes dir (with its trailing separator) the folder own_dir() answers from
// now on; tests use it so that parallel processes never share these files
void own_dir_use(const char *dir);
// own_dir() + name; 0 when it does not fit or there is no such folder
int own_file_path(const char *name, char *buf, int size);
// the choice itself, for a given program folder (with its trailing
// separator): prog_dir when a file can be created there, else the
// application-data folder
int own_dir_choose(const char *prog_dir, char *buf, int size);
// true when a new file can be created in dir (with its trailing separator)
int dir_writable(const char *dir);
