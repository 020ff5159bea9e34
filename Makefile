# Thin wrapper around CMake: `make run` to play, `make test` to run every test, `make bench` to
# measure the game against a bare GLUT program (see README.md, Performance), `make soak` for the
# long runs under the sanitizers and valgrind, `make fuzz` to fuzz the picture and sound loaders
# (see README.md, Robustness). `make web` builds the game as a web page in build-web/ and
# `make web-run` serves it on this machine (see README.md, In a browser); `make deb` builds the
# Debian package in build-deb/ (see README.md, Install); `make windows` builds the Windows zip
# build-windows/kittypen-windows.zip with mingw-w64 (see README.md, On Windows).
BUILD_DIR ?= build
BENCH_DIR ?= build-bench
ASAN_DIR ?= build-asan
ROBUST_DIR ?= build-robust
SOAK_FRAMES ?= 100000
SOAK_DRAGS ?= 10000
SOAK_SCATTERS ?= 10000
WEB_DIR ?= build-web
WINDOWS_DIR ?= build-windows
WEB_BUILD_DIR ?= build-emscripten
WEB_PORT ?= 8000
# 0.0.0.0 serves every machine that can reach this one, to try the game on a phone.
WEB_HOST ?= 127.0.0.1
DEB_DIR ?= build-deb
FUZZ_DIR ?= build-fuzz
FUZZ_SECONDS ?= 60
FUZZ_FLAGS = -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all
JOBS ?= $(shell nproc)
MAKEFLAGS += --no-print-directory
WERROR := $(if $(filter true,$(CI)),ON,OFF)
CMAKE_FLAGS = -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKITTYPEN_WERROR=$(WERROR)

.PHONY: run test build build-game web web-run windows deb bench bench-windows soak fuzz clean

run: build-game
	./$(BUILD_DIR)/kittypen

build-game:
	tools/install-deps.sh run
	cmake -S . -B $(BUILD_DIR) $(CMAKE_FLAGS) -DBUILD_TESTING=OFF >/dev/null
	cmake --build $(BUILD_DIR) --target kittypen -j $(JOBS)

# emscripten runs its tools under Node, which must find Debian's Node modules.
web:
	tools/install-deps.sh web
	NODE_PATH=/usr/share/nodejs emcmake cmake -S . -B $(WEB_BUILD_DIR) -DCMAKE_BUILD_TYPE=MinSizeRel \
	  -DKITTYPEN_WERROR=$(WERROR) -DBUILD_TESTING=OFF -DKITTYPEN_WEB_OUTPUT=$(abspath $(WEB_DIR)) >/dev/null
	NODE_PATH=/usr/share/nodejs cmake --build $(WEB_BUILD_DIR) -j $(JOBS)

windows:
	tools/install-deps.sh windows
	cmake -S . -B $(WINDOWS_DIR) -DCMAKE_TOOLCHAIN_FILE=kit/windows/toolchain.cmake \
	  -DCMAKE_BUILD_TYPE=MinSizeRel -DKITTYPEN_WERROR=$(WERROR) -DBUILD_TESTING=OFF >/dev/null
	cmake --build $(WINDOWS_DIR) --target windows-zip -j $(JOBS)

web-run: web
	node tools/serve-web.mjs $(WEB_DIR) $(WEB_PORT) $(WEB_HOST)

build:
	tools/install-deps.sh test
	cmake -S . -B $(BUILD_DIR) $(CMAKE_FLAGS) -DBUILD_TESTING=ON >/dev/null
	cmake --build $(BUILD_DIR) -j $(JOBS)

test: build
	ctest --test-dir $(BUILD_DIR) --output-on-failure -j $(JOBS)

bench:
	tools/install-deps.sh test
	cmake -S . -B $(BENCH_DIR) -DCMAKE_BUILD_TYPE=Release -DKITTYPEN_WERROR=$(WERROR) \
	  -DKITTYPEN_BENCHMARKS=ON -DBUILD_TESTING=OFF >/dev/null
	cmake --build $(BENCH_DIR) -j $(JOBS)
	tools/bench/run.sh $(BENCH_DIR)

# The Windows build under Wine beside the Linux build: zip size, start-up, CPU per second of play.
bench-windows: build-game windows
	tools/bench/windows.sh $(BUILD_DIR) $(WINDOWS_DIR)

# The game object through $(SOAK_FRAMES) frames under AddressSanitizer, UndefinedBehaviorSanitizer
# and LeakSanitizer; the same run plainly, watching resident memory; then the real game under
# valgrind's memcheck.
soak:
	tools/install-deps.sh test
	cmake -S . -B $(ASAN_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON \
	  -DCMAKE_CXX_FLAGS="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer" \
	  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
	cmake --build $(ASAN_DIR) --target kittypen_soak -j $(JOBS)
	ASAN_OPTIONS=detect_leaks=1 ALSOFT_DRIVERS=null tests/support/with-xvfb.sh \
	  $(ASAN_DIR)/tests/soak/kittypen_soak $(SOAK_FRAMES) $(SOAK_DRAGS) $(SOAK_SCATTERS)
	cmake -S . -B $(ROBUST_DIR) $(CMAKE_FLAGS) -DBUILD_TESTING=ON >/dev/null
	cmake --build $(ROBUST_DIR) --target kittypen kittypen_soak -j $(JOBS)
	ALSOFT_DRIVERS=null tests/support/with-xvfb.sh \
	  $(ROBUST_DIR)/tests/soak/kittypen_soak $(SOAK_FRAMES) $(SOAK_DRAGS) $(SOAK_SCATTERS)
	tests/support/with-xvfb.sh tests/soak/valgrind-game.sh $(ROBUST_DIR)

# Each loader's libFuzzer harness for $(FUZZ_SECONDS) s under ASan and UBSan (clang).
fuzz:
	tools/install-deps.sh test
	@command -v clang++ >/dev/null || { echo "make fuzz needs clang (apt-get install clang)" >&2; exit 1; }
	cmake -S . -B $(FUZZ_DIR) -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
	  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON -DKITTYPEN_FUZZ=ON \
	  -DCMAKE_C_FLAGS="$(FUZZ_FLAGS)" -DCMAKE_CXX_FLAGS="$(FUZZ_FLAGS)" \
	  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
	cmake --build $(FUZZ_DIR) --target pixels_fuzzer mp3_fuzzer -j $(JOBS)
	tests/fuzz/run-fuzzers.sh $(FUZZ_DIR) $(FUZZ_SECONDS)

clean:
	rm -rf $(BUILD_DIR) $(BENCH_DIR) $(ASAN_DIR) $(ROBUST_DIR) $(FUZZ_DIR) $(WEB_BUILD_DIR) $(WEB_DIR) $(WINDOWS_DIR) $(DEB_DIR)

# The Debian package, built by debhelper from debian/ into $(DEB_DIR) (see README.md, Install).
deb:
	tools/install-deps.sh deb
	JOBS=2 tools/make-deb.sh $(DEB_DIR)
