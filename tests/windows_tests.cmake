# The test suites of the Windows build: GoogleTest built for the target from Debian's sources,
# run through Wine (the toolchain's emulator).
set(INSTALL_GTEST OFF)
add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
# No OpenSSL for mingw: the suites that take it as their oracle are left out.
# The hostile-archive suite sets variables with setenv, which Windows lacks; it is left out too
# until it uses a portable call.
set(TESTS_NEEDING_OPENSSL "/(aes_cipher|sha1|tpbkdf2|hmac|pbkdf2|aes_entry_decoding|aes_crypto_transform)_test[.]cpp$|/hostile/")
set(OPENSSL_ORACLE "")
# Listing the tests starts Wine once per binary.
set(DISCOVERY_TIMEOUT 300)
# Wine takes its code pages from the locale: the Russian ones (866 and 1251), as on the
# updater's machines.
set(TEST_ENVIRONMENT "LC_ALL=ru_RU.UTF-8")
# The zipx tests start zipx from the Unix shell, which hands the Windows program to Wine.
set(ZIPX_COMMAND ${CMAKE_BINARY_DIR}/zipx.sh)
file(GENERATE OUTPUT ${ZIPX_COMMAND} CONTENT "#!/bin/sh\nexec wine \"$<TARGET_FILE:zipx>\" \"$@\"\n"
     FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
# The tests are listed when ctest runs, inside the Wine prefix the test script prepares.
set(CMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE PRE_TEST)
