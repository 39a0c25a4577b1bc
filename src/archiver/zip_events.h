// Event types of the archive component. The first parameter is the component; references carry
// the handler's answer back.
#pragma once
#include <cstdint>
#include <functional>

#include "archiver/zip_types.h"
#include "platform/text.h"

// Only declared, because every alias below takes the component by pointer. Each alias is a
// std::function, so a handler that was never set holds no target, and calling it throws
// std::bad_function_call; code that raises an event has to test the handler first. The answer
// parameters are references, so a value the raiser stores before the call is what it reads back if
// the handler leaves it alone. The first- and last-volume requests have one signature and so are
// one type, as are the middle- and blank-volume requests; a handler for one can be assigned to the
// other.
class TComponent;

using TZipFileProgressEvent = std::function<void(TComponent* Sender, const String& FileName, double Progress,
                                                 TZipProcessOperation Operation, TZipProgressPhase ProgressPhase,
                                                 bool& Cancel)>;
using TZipProgressEvent = std::function<void(TComponent* Sender, double Progress, TZipProcessOperation Operation,
                                             TZipProgressPhase ProgressPhase, bool& Cancel)>;
using TZipCopyTempFileProgressEvent =
    std::function<void(TComponent* Sender, double Progress, TZipProgressPhase ProgressPhase, bool& Cancel)>;
using TZipConfirmOverwriteEvent =
    std::function<void(TComponent* Sender, const String& SourceFileName, String& DestFileName, bool& Confirm)>;
using TZipConfirmProcessFileEvent =
    std::function<void(TComponent* Sender, const String& FileName, TZipProcessOperation Operation, bool& Confirm)>;
using TNotifyEvent = std::function<void(TComponent* Sender)>;
using TZipOnPasswordEvent =
    std::function<void(TComponent* Sender, const String& FileName, AnsiString& NewPassword, bool& SkipFile)>;
using TZipProcessFileFailureEvent =
    std::function<void(TComponent* Sender, const String& FileName, TZipProcessOperation Operation, int NativeError,
                       int ErrorCode, const String& ErrorMessage, TZipAction& Action)>;
using TZipOnRequestFirstVolumeEvent = std::function<void(TComponent* Sender, String& VolumeFileName, bool& Cancel)>;
using TZipOnRequestLastVolumeEvent = std::function<void(TComponent* Sender, String& VolumeFileName, bool& Cancel)>;
using TZipOnRequestMiddleVolumeEvent =
    std::function<void(TComponent* Sender, int VolumeNumber, String& VolumeFileName, bool& Cancel)>;
using TZipOnRequestBlankVolumeEvent =
    std::function<void(TComponent* Sender, int VolumeNumber, String& VolumeFileName, bool& Cancel)>;
using TZipOnDiskFullEvent =
    std::function<void(TComponent* Sender, int VolumeNumber, const String& VolumeFileName, bool& Cancel)>;
using TZipProcessVolumeFailureEvent = std::function<void(TComponent* Sender, TZipProcessOperation Operation,
                                                         int VolumeNumber, const String& VolumeFileName, bool& Cancel)>;
using TZipOnStoreFileEvent = std::function<void(TComponent* Sender, String& FileName, int& FileAttr,
                                                AnsiString& Comment, const String& OriginalFileName)>;
using TZipOnExtractFileEvent =
    std::function<void(TComponent* Sender, String& FileName, uint32_t& FileAttr, const AnsiString& Comment)>;
