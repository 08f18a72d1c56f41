// Reading another form file while one is open: the reader fills the global
// model, so the open form is set aside for the visit and put back untouched.
#pragma once
#include <functional>
#include <string>

// Reads the bytes of a form file as the model, runs visit on it (the model's
// functions see that form), drops it and restores the open form with all
// its records, settings and counters. 1 when the bytes were a readable form
// (visit ran), 0 otherwise.
int form_read_aside(const std::string &data, const std::function<void()> &visit);
