# Thin wrapper around CMake: `make run` to play, `make test` to run every test, `make bench` to
# measure the game against a bare GLUT program (see README.md, Performance).
BUILD_DIR ?= build
BENCH_DIR ?= build-bench
JOBS ?= $(shell nproc)
MAKEFLAGS += --no-print-directory
WERROR := $(if $(filter true,$(CI)),ON,OFF)
CMAKE_FLAGS = -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKITTYPEN_WERROR=$(WERROR)

.PHONY: run test build build-game bench clean

run: build-game
	./$(BUILD_DIR)/kittypen

build-game:
	tools/install-deps.sh run
	cmake -S . -B $(BUILD_DIR) $(CMAKE_FLAGS) -DBUILD_TESTING=OFF >/dev/null
	cmake --build $(BUILD_DIR) --target kittypen -j $(JOBS)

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

clean:
	rm -rf $(BUILD_DIR)
