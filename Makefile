# Two commands: `make run` plays, `make test` runs every test headless.
BUILD_DIR ?= build
JOBS ?= $(shell nproc)

.PHONY: run test build setup bench soak package clean

run: build
	./$(BUILD_DIR)/velmora

test: build
	ALSOFT_DRIVERS=null tools/with-display.sh ctest --test-dir $(BUILD_DIR) --output-on-failure

build: setup
	cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BUILD_DIR) -j $(JOBS)

setup:
	tools/setup.sh

bench: build
	ALSOFT_DRIVERS=null tools/with-display.sh ./$(BUILD_DIR)/bench/velmora_bench

soak: build
	ALSOFT_DRIVERS=null tools/with-display.sh ctest --test-dir $(BUILD_DIR) --output-on-failure --verbose -R '^soak$$'

# The Debian package: $(BUILD_DIR)/velmora_<version>_amd64.deb
package: build
	cmake --build $(BUILD_DIR) --target package

clean:
	rm -rf $(BUILD_DIR)
