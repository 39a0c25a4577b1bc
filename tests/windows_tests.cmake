# The test suites of the Windows build: GoogleTest built for the target from Debian's sources,
# run through Wine (the toolchain's emulator).
set(INSTALL_GTEST OFF)
add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
# No OpenSSL for mingw: the oracle comparisons compile out, and the AES entry suites, whose
# archives OpenSSL encrypts, are left out. The published vectors run.
set(TESTS_NEEDING_OPENSSL "/(aes_entry_decoding|aes_crypto_transform)_test[.]cpp$")
set(OPENSSL_ORACLE "")
set(OPENSSL_ORACLE_FLAG ZIP_OPENSSL_ORACLE=0)
# Wine takes the system code pages from the locale's name: the Russian ones (866 and 1251), as
# on the updater's machines. It names files in the character set of the C library's locale,
# which falls back to ASCII when the locale is not generated: every Cyrillic file name would
# then be missing. So the locale is built into the build folder (from the sources of Debian's
# "locales"), with no change to the machine.
set(WINE_LOCALES ${CMAKE_BINARY_DIR}/locale)
if(NOT EXISTS ${WINE_LOCALES}/ru_RU.UTF-8/LC_CTYPE)
  file(MAKE_DIRECTORY ${WINE_LOCALES})
  execute_process(COMMAND localedef -i ru_RU -f UTF-8 ${WINE_LOCALES}/ru_RU.UTF-8 OUTPUT_QUIET ERROR_QUIET)
  if(NOT EXISTS ${WINE_LOCALES}/ru_RU.UTF-8/LC_CTYPE)
    message(FATAL_ERROR "localedef could not build ru_RU.UTF-8 (Debian's package locales is needed)")
  endif()
endif()
set(TEST_ENVIRONMENT "LC_ALL=ru_RU.UTF-8;LOCPATH=${WINE_LOCALES}")
# The zipx tests start zipx from the Unix shell, which hands the Windows program to Wine.
set(ZIPX_COMMAND ${CMAKE_BINARY_DIR}/zipx.sh)
file(GENERATE OUTPUT ${ZIPX_COMMAND} CONTENT "#!/bin/sh\nexec wine \"$<TARGET_FILE:zipx>\" \"$@\"\n"
     FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# Each Wine process start costs about a second, and listing the tests would cost another start
# per binary inside a prefix that must be ready first. So a binary is not split into one ctest
# entry per test: it runs as a few shards (GoogleTest's own sharding, one Wine process each),
# enough to keep both cores busy, and prints only its failures.
function(register_suite target shards environment)
  math(EXPR last "${shards} - 1")
  foreach(index RANGE ${last})
    set(name ${target}.shard${index})
    add_test(NAME ${name} COMMAND ${target} --gtest_brief=1)
    set_tests_properties(${name} PROPERTIES TIMEOUT 300
      ENVIRONMENT "${environment};GTEST_TOTAL_SHARDS=${shards};GTEST_SHARD_INDEX=${index}")
  endforeach()
endfunction()
