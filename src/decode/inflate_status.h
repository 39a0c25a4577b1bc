// What one inflate step of an entry's deflate data came to.
#pragma once

enum class TInflateStatus {
  More,    // all input or all output room used; feed more input or give more room
  Ended,   // the final block is decoded and all of it is in the output
  Failed,  // the data is not valid deflate data
};
