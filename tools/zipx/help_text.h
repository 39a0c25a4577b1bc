// What `zipx --help` and `zipx --version` print.
#pragma once

extern const char kZipxHelp[];
extern const char kZipxVersion[];
