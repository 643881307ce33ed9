# The two commands for a fresh Debian 12 machine:
#   make run    install what is missing, build, start the program
#   make test   install what is missing, build, run every test
BUILD_DIR ?= build
BUILD_TYPE ?= RelWithDebInfo
CMAKE_FLAGS ?=
PACKAGES := $(shell grep -v '^\#' tools/debian-packages.txt | grep -v '^$$')
SUDO := $(shell [ "$$(id -u)" = 0 ] || echo sudo)

.PHONY: run test deps build bench asan fuzz format tidy clean package

run: build
	./$(BUILD_DIR)/numvio

test: build
	cd $(BUILD_DIR) && ctest --output-on-failure -j2 --timeout 300

# A .deb of the program, build/numvio_<version>-1_<arch>.deb, checked with lintian.
package: PACKAGES += dpkg-dev lintian
package: build
	rm -f $(BUILD_DIR)/numvio_*.deb
	cd $(BUILD_DIR) && cpack -G DEB
	lintian --fail-on error $(BUILD_DIR)/numvio_*.deb

bench: build
	./$(BUILD_DIR)/numvio_bench

deps:
	@missing=""; for p in $(PACKAGES); do \
	  dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q 'install ok installed' || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	  echo "Installing:$$missing"; \
	  $(SUDO) apt-get update && DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y --no-install-recommends $$missing; \
	fi

$(BUILD_DIR)/build.ninja: | deps
	cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) $(CMAKE_FLAGS)

build: deps $(BUILD_DIR)/build.ninja
	cmake --build $(BUILD_DIR)

# Sanitizer build in its own folder: make asan
asan:
	$(MAKE) test BUILD_DIR=build-asan BUILD_TYPE=Debug CMAKE_FLAGS="-DNUMVIO_SANITIZE=ON"

# libFuzzer targets (clang, ASan+UBSan) in their own folder, each run for FUZZ_SECONDS from seeds
# made of tests/data; see docs/fuzzing.md. The normal build's reader writes the decoder's seeds.
FUZZ_DIR ?= build-fuzz
FUZZ_SECONDS ?= 60
fuzz: deps $(BUILD_DIR)/build.ninja
	cmake --build $(BUILD_DIR) --target numvio-workbook-reader
	[ -f $(FUZZ_DIR)/build.ninja ] || cmake -S . -B $(FUZZ_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DCMAKE_CXX_COMPILER=clang++-14 -DNUMVIO_FUZZ=ON $(filter -DCMAKE_CXX_COMPILER_LAUNCHER=%,$(CMAKE_FLAGS))
	cmake --build $(FUZZ_DIR) --target numvio_fuzzers
	fuzz/run.sh $(FUZZ_DIR) $(FUZZ_SECONDS) $(BUILD_DIR)/numvio-workbook-reader

# Formats the sources with .clang-format.
format:
	git ls-files 'src/*.cpp' 'src/*.h' 'tests/*.cpp' 'tests/*.h' 'bench/*.cpp' 'bench/*.h' | xargs clang-format -i

# clang-tidy over src/ with the checks in .clang-tidy, through the build's compile commands; any
# finding fails it. A developer's tool, not part of `make test`. The count of suppressed
# warnings in Qt's headers that clang-tidy prints for every file is filtered out.
tidy: SHELL := /bin/bash
tidy: .SHELLFLAGS := -o pipefail -c
tidy: deps $(BUILD_DIR)/build.ninja
	cmake -S . -B $(BUILD_DIR) > /dev/null  # compile commands in step with the sources
	git ls-files -z 'src/*.cpp' | xargs -0 -n4 -P$$(nproc) clang-tidy -p $(BUILD_DIR) --quiet 2>&1 \
	  | { grep -v '^[0-9]* warnings\? generated\.$$' || true; }
	@echo "clang-tidy: no findings"

clean:
	rm -rf $(BUILD_DIR) build-asan $(FUZZ_DIR)
