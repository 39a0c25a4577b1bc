/*
 * Counts a file private when stat succeeds and neither group nor others have read permission.
 */
#include "platform/private_file.h"

#include <sys/stat.h>

#include "platform/files.h"

bool IsPrivateFile(const String& path) {
  struct stat st {};
  return ::stat(NativePath(path).c_str(), &st) == 0 && (st.st_mode & (S_IRGRP | S_IROTH)) == 0;
}

const char* HowToMakePrivate() { return "chmod 600 makes it count"; }
