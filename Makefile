# Two commands: `make run` plays, `make test` runs every test headless.
BUILD_DIR ?= build
WINDOWS_BUILD_DIR ?= build-windows
JOBS ?= $(shell nproc)

.PHONY: run test build windows setup bench soak package screenshots clean

run: build
	./$(BUILD_DIR)/velmora

test: build windows
	ALSOFT_DRIVERS=null tools/with-display.sh ctest --test-dir $(BUILD_DIR) --output-on-failure
	tools/with-display.sh ctest --test-dir $(WINDOWS_BUILD_DIR) --output-on-failure

build: setup
	cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BUILD_DIR) -j $(JOBS)

# The Windows game, cross-built with MinGW-w64: the libraries first (built once
# per machine into a cache outside the clone), then velmora.exe and the zip.
windows: build
	prefix=$$(JOBS=$(JOBS) tools/windows/build-deps.sh) && \
	cmake -S . -B $(WINDOWS_BUILD_DIR) -DCMAKE_BUILD_TYPE=Release \
	  -DCMAKE_TOOLCHAIN_FILE=$(abspath tools/windows/mingw-w64.cmake) \
	  -DVELMORA_WINDOWS_PREFIX="$$prefix" -DVELMORA_HOST_BUILD=$(abspath $(BUILD_DIR)) && \
	cmake --build $(WINDOWS_BUILD_DIR) -j $(JOBS)

setup:
	tools/setup.sh

bench: build
	ALSOFT_DRIVERS=null tools/with-display.sh ./$(BUILD_DIR)/bench/velmora_bench
	bench/software_pace.sh $(BUILD_DIR)/velmora
	bench/peak_memory.sh $(BUILD_DIR)/velmora

soak: build
	ALSOFT_DRIVERS=null tools/with-display.sh ctest --test-dir $(BUILD_DIR) --output-on-failure --verbose -R '^soak$$'

# The Debian package: $(BUILD_DIR)/velmora_<version>_amd64.deb
package: build
	cmake --build $(BUILD_DIR) --target package

# The documents' pictures in doc/, drawn from the autopilot's game at a fixed step.
screenshots: build
	tools/with-display.sh ./$(BUILD_DIR)/velmora-screenshots doc

clean:
	rm -rf $(BUILD_DIR) $(WINDOWS_BUILD_DIR)
