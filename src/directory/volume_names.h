// Names of the files of a multi-volume archive (TZipBaseArchiver::MakeVolumeFileName) and the
// test that marks a self-extractor's name.
#pragma once
#include <string_view>

// True when the lower-case extension of Name contains ".exe".
bool HasExeExtension(std::u16string_view Name);
