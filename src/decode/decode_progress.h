// Progress of the entry being decoded, as the component's file and overall progress events.
#pragma once

struct TDirItem;
class TZipBaseArchiver;

// Raises both events from FProgress and FProgressMax when progress is enabled; false once a
// handler has set Cancel (FProgressCancel), in which case the overall event is not raised.
bool ReportDecodeProgress(TZipBaseArchiver& Arc, const TDirItem& Item);
