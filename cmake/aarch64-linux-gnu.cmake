# The arm64 build: Debian's cross compiler against the arm64 packages of every library (installed
# beside the host's by `./run setup arm64`), and qemu to run what it builds on this machine.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)

# The host's libraries and CMake packages are never found, the arm64 ones of Debian's multiarch
# folders always (the architecture-free CMake packages of /usr/share stay visible).
set(CMAKE_FIND_ROOT_PATH /)
set(CMAKE_IGNORE_PATH /usr/lib/x86_64-linux-gnu /usr/lib/x86_64-linux-gnu/cmake)
set(PKG_CONFIG_EXECUTABLE aarch64-linux-gnu-pkg-config CACHE FILEPATH "")

# Tests and the programs they start run under the emulator, named by its full path since the tests
# start it with execv; -L / finds the arm64 loader and libraries in their multiarch folders.
find_program(WORDFRAME_QEMU qemu-aarch64 REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR "${WORDFRAME_QEMU}" -L /)
