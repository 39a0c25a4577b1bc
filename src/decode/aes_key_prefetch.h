// WinZip AES keys derived ahead. An entry's keys cost thousands of SHA-1 compressions in up to
// four chains, which already keep one core's SHA unit busy, so only a second core makes them
// faster: while one entry is decoded, a persistent worker thread derives the keys of the
// entries that follow, and the decoder takes them when it gets there. Keys posted but not yet
// started when they are needed are derived by the taker itself, so on a busy worker both cores
// derive.
//
//   prefetch.Post(password, salt, keyLength);                    // for entries ahead
//   std::optional<TAesDerivedKeys> keys = prefetch.Take(password, salt, keyLength);
//   if (!keys) keys = DeriveKeys(...);                           // never posted
//
// Nothing depends on a post: a take that finds no job returns nothing. Entries are taken in the
// order they were posted, so a take drops the jobs posted before the one it takes.
#pragma once
#include <condition_variable>
#include <cstdint>
#include <list>
#include <mutex>
#include <optional>
#include <span>
#include <thread>
#include <vector>

#include "decode/aes_key_derivation.h"
#include "platform/text.h"

class TAesKeyPrefetch {
 public:
  // With fewer than two hardware threads a post does nothing: there is no second core to use.
  explicit TAesKeyPrefetch(unsigned hardwareThreads = std::thread::hardware_concurrency());
  ~TAesKeyPrefetch();  // waits for a running derivation, then stops the worker
  TAesKeyPrefetch(const TAesKeyPrefetch&) = delete;
  TAesKeyPrefetch& operator=(const TAesKeyPrefetch&) = delete;

  void Post(const AnsiString& Password, std::span<const uint8_t> Salt, uint16_t KeyLength);
  // The keys of a posted job: waits when the worker is deriving them, derives them here when it
  // has not started; nothing when no job matches.
  std::optional<TAesDerivedKeys> Take(const AnsiString& Password, std::span<const uint8_t> Salt, uint16_t KeyLength);

 private:
  struct Job;
  using Jobs = std::list<Job>;  // a job's place stays valid while the worker derives outside the lock

  Jobs::iterator Find(const AnsiString& Password, std::span<const uint8_t> Salt, uint16_t KeyLength);
  void DropBefore(Jobs::iterator Taken);
  void DropOldestIdle();
  void Work();

  const bool enabled_;
  std::mutex mutex_;
  std::condition_variable changed_;
  Jobs jobs_;
  bool stopping_ = false;
  std::thread worker_;  // started by the first post
};

// The process's prefetch, which the entry decoder posts to and the AES transform takes from.
TAesKeyPrefetch& AesKeyPrefetch();
