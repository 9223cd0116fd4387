# Tangocho: `make run` builds and opens the program on the default data set
# (make run NAME=... on another set of data/);
# `make test` builds and runs every test; `make bench` measures the program
# against its budgets (bench/README.md). All install what is missing first.

BUILD ?= build
JOBS ?= 2
CMAKE_FLAGS ?=

# Debian packages the build, the program and the tests need.
PACKAGES = build-essential cmake pkg-config python3 libgtest-dev libgmock-dev libbenchmark-dev \
  libpng-dev zlib1g-dev libsodium-dev libsqlite3-dev libsdl2-dev libcairo2-dev console-setup-linux hershey-fonts-data \
  xvfb xdotool x11-apps x11-xserver-utils imagemagick clang libclang-rt-14-dev libx11-dev libxdamage-dev libxfixes-dev valgrind time \
  desktop-file-utils appstream man-db dpkg-dev
# The sources of the default data set, for `make dataset` only.
DATASET_PACKAGES = unifont edict kanjidic mecab-ipadic

# The tests in a real window run one at a time, after the others: a window
# under Xvfb that competes for the two cores can miss its typed keys.
WINDOW_TESTS = '^SdlWindow'

SUDO := $(shell [ "$$(id -u)" = 0 ] || echo sudo)

.PHONY: deps dataset-deps configure build run install package test test-sanitize fuzz bench dataset clean

deps:
	@missing=$$(for p in $(PACKAGES); do dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null | grep -q '^install ok installed' || echo $$p; done); \
	if [ -n "$$missing" ]; then \
	  echo "Installing:" $$missing; \
	  $(SUDO) env DEBIAN_FRONTEND=noninteractive apt-get update -qq && \
	  $(SUDO) env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq $$missing; \
	fi

dataset-deps:
	@$(MAKE) --no-print-directory deps PACKAGES="$(DATASET_PACKAGES)"

configure: deps
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS)

build: configure
	cmake --build $(BUILD) -j $(JOBS)

# The program works on a copy of a data set of data/ (NAME, default busy:
# make run NAME=grades5-6) in the build folder, so that using it never
# changes the committed files; the copy keeps the learner's progress until
# the files in data/ themselves change.
NAME ?= busy
RUN_DATA = $(BUILD)/run-data
DATA_FILES = $(addprefix $(NAME),.cfg .dct .err .sym .txt)
ifneq ($(filter run,$(MAKECMDGOALS)),)
ifeq ($(wildcard data/$(NAME).cfg),)
$(error make run: no data set data/$(NAME).*; the data sets are: $(basename $(notdir $(wildcard data/*.cfg))))
endif
endif

$(RUN_DATA)/%: data/%
	@mkdir -p $(RUN_DATA)
	cp $< $@

run: build $(addprefix $(RUN_DATA)/,$(DATA_FILES))
	./$(BUILD)/tangocho $(RUN_DATA)/$(NAME)

# Installs under PREFIX (default /usr/local; root's right needed there) and
# DESTDIR when given: make install PREFIX=$$HOME/.local, or DESTDIR=/tmp/stage.
PREFIX ?=
install: build
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD) $(if $(PREFIX),--prefix "$(PREFIX)")

# The Debian package $(BUILD)/tangocho_VERSION_ARCH.deb (installed under /usr).
package: build
	cd $(BUILD) && cpack -G DEB
	@ls $(BUILD)/tangocho_*.deb

# The data-set sources too, so that the test of data/ against its sources runs.
test: build dataset-deps
	@command -v Xvfb >/dev/null 2>&1 || echo "Xvfb is not installed: the window tests will be skipped."
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS) -E $(WINDOW_TESTS) && ctest --output-on-failure -R $(WINDOW_TESTS)

# The whole suite again under AddressSanitizer and UndefinedBehaviorSanitizer.
test-sanitize: deps
	cmake -S . -B $(BUILD)-sanitize -DCMAKE_BUILD_TYPE=Debug -DTANGOCHO_SANITIZE=ON $(CMAKE_FLAGS)
	cmake --build $(BUILD)-sanitize -j $(JOBS)
	cd $(BUILD)-sanitize && export ASAN_OPTIONS=detect_leaks=1 && \
	  ctest --output-on-failure -j $(JOBS) -E $(WINDOW_TESTS) && ctest --output-on-failure -R $(WINDOW_TESTS)

# Benchmarks and whole runs on the largest data set, in a release build of
# its own; one table of figures beside their budgets.
bench: deps
	BUILD=$(BUILD)-release JOBS=$(JOBS) bench/run

# The course of data sets data/*.cfg .dct .err .sym .txt (busy, grades5-6,
# secondary1 ...) made again from its sources (data/SOURCES.md): byte for byte
# the same, except the random filler of the password in each .cfg.
dataset: dataset-deps configure
	cmake --build $(BUILD) --target tangocho-mkdata -j $(JOBS)
	./$(BUILD)/tools/mkdata/tangocho-mkdata --course data \
	  --font /usr/share/unifont/unifont_jp.hex --kanjidic /usr/share/edict/kanjidic \
	  --edict /usr/share/edict/edict --ipadic /usr/share/mecab/dic/ipadic \
	  --corrections tools/mkdata/corrections.tsv --explanations tools/mkdata/explanations.txt

# Each libFuzzer target for FUZZ_SECONDS from its committed seed corpus; new
# inputs stay in the build folder. A crash leaves its input there. A history
# is pages of 4096 bytes: its inputs may be longer than the others'.
FUZZ_SECONDS ?= 30
FUZZ_TARGETS ?= records glyph_hex number_rule romaji match_meaning text_lines escp mkdata_readers key_script history
fuzz: deps
	CC=clang CXX=clang++ cmake -S . -B $(BUILD)-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DTANGOCHO_FUZZ=ON -DTANGOCHO_TESTS=OFF $(CMAKE_FLAGS)
	cmake --build $(BUILD)-fuzz -j $(JOBS) --target $(addprefix fuzz_,$(FUZZ_TARGETS))
	@for t in $(FUZZ_TARGETS); do \
	  mkdir -p $(BUILD)-fuzz/corpus/$$t $(BUILD)-fuzz/crashes; \
	  echo "fuzzing $$t for $(FUZZ_SECONDS) s"; \
	  ./$(BUILD)-fuzz/fuzz/fuzz_$$t -max_total_time=$(FUZZ_SECONDS) -print_final_stats=1 \
	    -max_len=$$(if [ $$t = history ]; then echo 131072; else echo 4096; fi) -timeout=10 \
	    -artifact_prefix=$(BUILD)-fuzz/crashes/$$t- $(BUILD)-fuzz/corpus/$$t fuzz/corpus/$$t \
	    2> $(BUILD)-fuzz/$$t.log || { tail -40 $(BUILD)-fuzz/$$t.log; exit 1; }; \
	  grep -E 'stat::number_of_executed_units' $(BUILD)-fuzz/$$t.log | sed "s/^/  $$t /"; \
	done

clean:
	rm -rf $(BUILD) $(BUILD)-sanitize $(BUILD)-fuzz $(BUILD)-release
