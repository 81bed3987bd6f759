# Build settings shared by every target of the project.
set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)

# Sources are UTF-8; the program's texts are GBK bytes.
set(KS_CHARSET_FLAGS -finput-charset=UTF-8 -fexec-charset=GBK)

# The program itself: no exceptions, no RTTI; every run-time error is fatal.
set(KS_PROGRAM_FLAGS -fno-exceptions -fno-rtti)

add_compile_options(-Wall -Wextra)
if(WIN32)
  # GCC 12 warns falsely on "literal" + std::string (GCC bug 105329).
  add_compile_options(-Wno-restrict)
endif()

if(WIN32)
  # One self-contained .exe: nothing beyond Windows' own DLLs.
  add_link_options(-static -static-libgcc -static-libstdc++)
else()
  option(KS_SANITIZE "Host build with AddressSanitizer and UBSan" ON)
  if(KS_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    add_link_options(-fsanitize=address,undefined)
  endif()
endif()

# ks_library(name SOURCES... [WIN32_SOURCES ...] [HOST_SOURCES ...] DEPS ...)
# One static library per folder; Win32-only units build only for the target.
function(ks_library name)
  cmake_parse_arguments(A "" "" "SOURCES;WIN32_SOURCES;HOST_SOURCES;DEPS;WIN32_LIBS" ${ARGN})
  set(srcs ${A_SOURCES})
  if(WIN32)
    list(APPEND srcs ${A_WIN32_SOURCES})
  else()
    list(APPEND srcs ${A_HOST_SOURCES})
  endif()
  add_library(${name} STATIC ${srcs})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_compile_options(${name} PRIVATE ${KS_CHARSET_FLAGS} ${KS_PROGRAM_FLAGS})
  target_link_libraries(${name} PUBLIC ${A_DEPS})
  if(WIN32 AND A_WIN32_LIBS)
    target_link_libraries(${name} PUBLIC ${A_WIN32_LIBS})
  endif()
endfunction()
