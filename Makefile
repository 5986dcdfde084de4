BUILD ?= build
JOBS ?= $(shell nproc)

.PHONY: all test run clean

all:
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS) >/dev/null
	cmake --build $(BUILD) -j $(JOBS)

test: all
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

run: all
	@echo '$$ build/vor examples/hello.vor'
	@$(BUILD)/vor examples/hello.vor; echo "exit status: $$?"

clean:
	rm -rf $(BUILD)
