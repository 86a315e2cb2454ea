# A thin wrapper over CMake: `make run` starts the program, `make test` runs every test.
BUILD   ?= build
PREFIX  ?= $(HOME)/Gleanbox
JOBS    ?= $(shell nproc)
CMAKE_FLAGS ?=

# The long crash test: kills per write path, items and their sizes.
CRASH_KILLS ?= 120
CRASH_ITEMS ?= 1000
CRASH_MIN_KB ?= 8
CRASH_MAX_KB ?= 64
CRASH_DELAY_MS ?= 1500

.PHONY: all deps build run test crashtest bench fuzz install clean

all: build

deps:
	@bash scripts/install-deps

$(BUILD)/CMakeCache.txt: | deps
	cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS)

build: deps $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS)

install: build
	cmake --install $(BUILD) --prefix "$(PREFIX)"

run: install
	cd "$(PREFIX)" && ./gleanbox

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

crashtest: build
	cd $(BUILD) && QTEST_FUNCTION_TIMEOUT=36000000 CRASH_KILLS=$(CRASH_KILLS) CRASH_ITEMS=$(CRASH_ITEMS) \
	  CRASH_MIN_KB=$(CRASH_MIN_KB) CRASH_MAX_KB=$(CRASH_MAX_KB) CRASH_DELAY_MS=$(CRASH_DELAY_MS) \
	  ./tests/crash/tst_crash

bench: deps
	cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DGLEANBOX_BENCH=ON
	cmake --build build-bench -j $(JOBS)
	bash bench/run.sh build-bench

fuzz:
	@bash scripts/install-deps fuzz
	bash fuzz/run.sh

clean:
	rm -rf $(BUILD) build-bench build-asan build-fuzz
