// The block-cipher classes. TCipher holds what every block cipher needs (block buffers, the
// key-schedule area, the counter-mode state); a subclass supplies the block operations and the
// key schedule. Only counter mode is built: a 64-bit little-endian counter in bytes 0..7 of the
// counter block, raised before each keystream block, so a new cipher's first keystream block is
// the encryption of counter value 1 (the WinZip AES convention). The keystream runs on across
// EncodeBuffer and DecodeBuffer calls of any sizes.
#pragma once
#include <cstdint>
#include <vector>

#include "decode/crypto/secure_wipe.h"
#include "platform/text.h"

enum TCipherMode { cmCTS, cmCBC, cmCFB, cmOFB, cmCTR, cmECB, cmCTSMAC, cmCBCMAC, cmCFBMAC };

// A cipher class's sizes in bytes.
struct TCipherContext {
  int BufSize;   // block
  int KeySize;   // largest key
  int UserSize;  // key-schedule area, a multiple of 4
};

// Root of the cipher family.
class TCipherBase {
 public:
  virtual ~TCipherBase() = default;
};

class TCipher : public TCipherBase {
 public:
  ~TCipher() override;
  TCipher(const TCipher&) = delete;
  TCipher& operator=(const TCipher&) = delete;

  virtual String ClassName() const = 0;

  TCipherMode Mode() const { return FMode; }
  void SetMode(TCipherMode mode) { FMode = mode; }
  bool Initialized() const { return FFlags & kFlagInitialized; }

  // Init with at most the largest key size of keyLength bytes, then Done.
  void InitKey(const uint8_t* key, uint16_t keyLength, const uint8_t* iVector);
  // Builds the key schedule from size bytes of key; a null iVector makes the initialisation
  // vector the encryption of an all-0xFF block.
  virtual void Init(const uint8_t* key, int size, const uint8_t* iVector) = 0;
  // Resets the chaining register to the initialisation vector.
  virtual void Done();
  // Forgets the key: wipes the block buffers and the schedule, restarts the counter.
  virtual void Protect();

  // Source and dest may be the same buffer. Raise ECipherException before initialisation.
  void EncodeBuffer(const void* source, void* dest, int dataSize);
  void DecodeBuffer(const void* source, void* dest, int dataSize);

  // One block in place.
  virtual void EncodeBlock(uint8_t* block) = 0;
  virtual void DecodeBlock(uint8_t* block) = 0;

 protected:
  explicit TCipher(const TCipherContext& context);

  int KeySize() const { return FKeySize; }
  uint32_t* User() { return FUser.data(); }
  // The first step of Init: un-key the cipher and bring size into 0..KeySize().
  int InitBegin(int size);
  // The last step of Init: set the vectors and mark the cipher ready.
  void InitEnd(const uint8_t* iVector);
  // dest := source xor the keystream of whole blocks, raising the counter block as it goes.
  virtual void EncodeCounterBlocks(uint8_t* counterBlock, const uint8_t* source, uint8_t* dest, size_t blocks) = 0;

 private:
  static constexpr int kFlagKeyed = 1;
  static constexpr int kFlagInitialized = 2;

  void CheckReady() const;
  void CodeCounterMode(const uint8_t* source, uint8_t* dest, size_t size);
  void NextKeystreamBlock();

  TCipherMode FMode = cmCTR;
  int FKeySize;
  int FBufSize;
  SecureBytes FVector;
  SecureBytes FFeedback;
  std::vector<uint32_t, WipingAllocator<uint32_t>> FUser;
  int FFlags = 0;
  int ctrMode_Position;
  SecureBytes ctrMode_EncryptionBlock;
  SecureBytes ctrMode_Nonce;
};
