#include "decode/aes_key_prefetch.h"

#include <algorithm>

#include "decode/crypto/secure_wipe.h"

namespace {

// Jobs kept at most: the entries ahead that the decoder posts, with room for stale ones that
// the next take drops.
constexpr size_t kMaxJobs = 4;

TAesDerivedKeys Derive(const AnsiString& Password, std::span<const uint8_t> Salt, uint16_t KeyLength) {
  const TPBKDF2 generator(Password, Salt, kAesKeyIterations);
  return DeriveKeys(generator, KeyLength);
}

}  // namespace

struct TAesKeyPrefetch::Job {
  enum class State { Waiting, Deriving, Done };

  Job(const AnsiString& Password, std::span<const uint8_t> Salt, uint16_t KeyLength)
      : password(Password), salt(Salt.begin(), Salt.end()), keyLength(KeyLength) {}
  ~Job() { SecureWipe(password.data(), password.size()); }

  bool Matches(const AnsiString& Password, std::span<const uint8_t> Salt, uint16_t KeyLength) const {
    return keyLength == KeyLength && password == Password && std::ranges::equal(salt, Salt);
  }

  AnsiString password;
  std::vector<uint8_t> salt;
  uint16_t keyLength;
  State state = State::Waiting;
  bool claimed = false;  // a take waits for it
  bool dropped = false;  // taken past while deriving: the worker discards it when done
  TAesDerivedKeys keys;
};

TAesKeyPrefetch::TAesKeyPrefetch(unsigned hardwareThreads) : enabled_(hardwareThreads >= 2) {}

TAesKeyPrefetch::~TAesKeyPrefetch() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  changed_.notify_all();
  if (worker_.joinable()) worker_.join();
}

void TAesKeyPrefetch::Post(const AnsiString& Password, std::span<const uint8_t> Salt, uint16_t KeyLength) {
  if (!enabled_) return;
  {
    std::lock_guard lock(mutex_);
    if (Find(Password, Salt, KeyLength) != jobs_.end()) return;
    if (jobs_.size() >= kMaxJobs) DropOldestIdle();
    jobs_.emplace_back(Password, Salt, KeyLength);
    if (!worker_.joinable()) worker_ = std::thread(&TAesKeyPrefetch::Work, this);
  }
  changed_.notify_all();
}

std::optional<TAesDerivedKeys> TAesKeyPrefetch::Take(const AnsiString& Password, std::span<const uint8_t> Salt,
                                                     uint16_t KeyLength) {
  if (!enabled_) return std::nullopt;
  std::unique_lock lock(mutex_);
  auto job = Find(Password, Salt, KeyLength);
  if (job == jobs_.end()) return std::nullopt;
  DropBefore(job);
  if (job->state == Job::State::Waiting) {
    jobs_.erase(job);
    lock.unlock();
    return Derive(Password, Salt, KeyLength);
  }
  job->claimed = true;
  changed_.wait(lock, [&] { return job->state == Job::State::Done; });
  TAesDerivedKeys keys = std::move(job->keys);
  jobs_.erase(job);
  return keys;
}

TAesKeyPrefetch::Jobs::iterator TAesKeyPrefetch::Find(const AnsiString& Password, std::span<const uint8_t> Salt,
                                                      uint16_t KeyLength) {
  return std::ranges::find_if(jobs_, [&](const Job& job) {
    return !job.claimed && !job.dropped && job.Matches(Password, Salt, KeyLength);
  });
}

// A job that a take waits for belongs to that take; one still deriving stays in the list,
// marked, until the worker is done with it.
void TAesKeyPrefetch::DropBefore(Jobs::iterator Taken) {
  for (auto job = jobs_.begin(); job != Taken;) {
    if (job->claimed) {
      ++job;
    } else if (job->state == Job::State::Deriving) {
      job->dropped = true;
      ++job;
    } else {
      job = jobs_.erase(job);
    }
  }
}

void TAesKeyPrefetch::DropOldestIdle() {
  auto idle = std::ranges::find_if(jobs_, [](const Job& job) { return !job.claimed && job.state != Job::State::Deriving; });
  if (idle != jobs_.end()) jobs_.erase(idle);
}

// The worker takes the job furthest ahead: the nearest one is then still waiting when the decoder
// gets there and is derived by the taker, so both cores derive.
void TAesKeyPrefetch::Work() {
  std::unique_lock lock(mutex_);
  for (;;) {
    auto newest = jobs_.rend();
    changed_.wait(lock, [&] {
      newest = std::find_if(jobs_.rbegin(), jobs_.rend(), [](const Job& j) { return j.state == Job::State::Waiting; });
      return stopping_ || newest != jobs_.rend();
    });
    if (stopping_) return;
    const auto job = std::prev(newest.base());
    job->state = Job::State::Deriving;
    lock.unlock();
    TAesDerivedKeys keys = Derive(job->password, job->salt, job->keyLength);
    lock.lock();
    if (job->dropped) {
      jobs_.erase(job);
    } else {
      job->keys = std::move(keys);
      job->state = Job::State::Done;
    }
    changed_.notify_all();
  }
}

TAesKeyPrefetch& AesKeyPrefetch() {
  static TAesKeyPrefetch prefetch;
  return prefetch;
}
