BUILD ?= build
JOBS ?= $(shell nproc)

.PHONY: all test run clean

# vor alone: needs only cmake and g++.
all:
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS) >/dev/null
	cmake --build $(BUILD) -j $(JOBS) --target vor

# Everything, tests and benchmarks included: needs GoogleTest too.
test:
	cmake -S . -B $(BUILD) -DVOR_TESTS=ON $(CMAKE_FLAGS) >/dev/null
	cmake --build $(BUILD) -j $(JOBS)
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

run: all
	@echo '$$ build/vor examples/hello.vor'
	@$(BUILD)/vor examples/hello.vor; echo "exit status: $$?"

clean:
	rm -rf $(BUILD)
