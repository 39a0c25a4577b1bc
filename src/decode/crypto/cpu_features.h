// Run-time choice between the portable code and the processor's SHA and AES instructions.
// Both give identical results; acceleration is on wherever the processor has the instructions,
// and can be switched off (tests run the portable code on the same machine that way).
#pragma once

void SetCryptoAccelerationEnabled(bool enabled);
bool CryptoAccelerationEnabled();

bool UseShaInstructions();
bool UseAesInstructions();
bool UseVaesInstructions();
