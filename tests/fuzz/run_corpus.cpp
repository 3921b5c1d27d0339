// Runs the fuzz target over every file of the given folders, as a plain test without libFuzzer.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

// Replays stored inputs through the fuzz entry point; a broken check aborts the process, so the
// closing count is printed only when each input has passed.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

int main(int argc, char** argv)
{
    int inputs = 0;
    // Only files directly in a folder count, as the iterator does not descend into subfolders.
    for (int i = 1; i < argc; ++i)
        for (const auto& entry : std::filesystem::directory_iterator(argv[i])) {
            if (!entry.is_regular_file())
                continue;
            std::ifstream in(entry.path(), std::ios::binary);
            const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
            ++inputs;
        }
    // Without this an empty folder, or no argument at all, would pass as a successful test.
    if (inputs == 0) {
        std::fprintf(stderr, "no input in the corpus\n");
        return 1;
    }
    std::printf("%d inputs decoded or refused\n", inputs);
    return 0;
}
