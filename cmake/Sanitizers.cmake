# Sanitizers. The test build runs with AddressSanitizer and UndefinedBehaviorSanitizer (GCC leaves
# the check of float-to-integer conversions out of "undefined", so it is named on its own); the
# fuzz build adds libFuzzer's coverage (clang); the tsan build runs ThreadSanitizer alone.
add_library(velmora_sanitizers INTERFACE)
if(VELMORA_SANITIZE)
  target_compile_options(velmora_sanitizers INTERFACE
    -fsanitize=address,undefined,float-cast-overflow
    -fno-sanitize-recover=undefined,float-cast-overflow -fno-omit-frame-pointer)
  target_link_options(velmora_sanitizers INTERFACE -fsanitize=address,undefined,float-cast-overflow)
endif()
if(VELMORA_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "The fuzz build needs clang and its libFuzzer runtime. On Debian: apt-get install clang libclang-rt-14-dev")
  endif()
  target_compile_options(velmora_sanitizers INTERFACE
    -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  target_link_options(velmora_sanitizers INTERFACE -fsanitize=address,undefined)
endif()
if(VELMORA_TSAN)
  target_compile_options(velmora_sanitizers INTERFACE -fsanitize=thread -fno-omit-frame-pointer)
  target_link_options(velmora_sanitizers INTERFACE -fsanitize=thread)
endif()
