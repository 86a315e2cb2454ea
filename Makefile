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

DATA_HOME ?= $(or $(XDG_DATA_HOME),$(HOME)/.local/share)

.PHONY: all deps build run test crashtest bench fuzz install desktop package clean

all: build

deps:
	@bash scripts/install-deps

# The stamps mark a configure that succeeded; a failed one leaves none, so the
# next run configures again. Once configured, the build reruns CMake by itself
# when a CMakeLists.txt changes.
$(BUILD)/.configured: | deps
	cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS)
	touch $@

build: deps $(BUILD)/.configured
	cmake --build $(BUILD) -j $(JOBS)

install: build
	cmake --install $(BUILD) --prefix "$(PREFIX)"

run: install
	cd "$(PREFIX)" && ./gleanbox

# Lists the installed program in the desktop's menus (the entry points into PREFIX).
desktop: install
	install -D -m 644 -t "$(DATA_HOME)/applications" "$(PREFIX)"/*.desktop
	install -D -m 644 -t "$(DATA_HOME)/metainfo" "$(PREFIX)"/*.metainfo.xml

# The Debian package of the build, in $(BUILD)/: gleanbox_VERSION_ARCH.deb.
package: build
	cd $(BUILD) && cpack -G DEB

# Ends with ctest's verdict, after the list of what skipped and why.
test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS); status=$$?; \
	  bash $(CURDIR)/tests/skips.sh .; exit $$status

crashtest: build
	cd $(BUILD) && QTEST_FUNCTION_TIMEOUT=36000000 CRASH_KILLS=$(CRASH_KILLS) CRASH_ITEMS=$(CRASH_ITEMS) \
	  CRASH_MIN_KB=$(CRASH_MIN_KB) CRASH_MAX_KB=$(CRASH_MAX_KB) CRASH_DELAY_MS=$(CRASH_DELAY_MS) \
	  ./tests/crash/tst_crash

build-bench/.configured: | deps
	cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DGLEANBOX_BENCH=ON
	touch $@

bench: deps build-bench/.configured
	cmake --build build-bench -j $(JOBS)
	bash bench/run.sh build-bench

# Every fuzz target, FUZZ_SECONDS each, all at once.
FUZZ_SECONDS ?= 600

fuzz:
	@bash scripts/install-deps fuzz
	bash fuzz/run.sh $(FUZZ_SECONDS)

clean:
	rm -rf $(BUILD) build-bench build-asan build-fuzz
