// Writes the play scenarios as JSON: make_scenarios TABLE [OUT]; without OUT, to standard output.
#include "support/ScenarioTable.h"

#include <fstream>
#include <iostream>

// Converts the table to JSON, with exit code 2 for wrong usage and 1 for a failed read, parse or
// file write.
int main(int argc, char** argv)
{
    if (argc < 2 || argc > 3) {
        std::cerr << "usage: make_scenarios TABLE [OUT]\n";
        return 2;
    }
    std::ifstream table(argv[1]);
    if (!table) {
        std::cerr << "make_scenarios: cannot read " << argv[1] << "\n";
        return 1;
    }
    try {
        // The JSON is complete before OUT is opened, so a bad table leaves an existing OUT
        // untouched.
        const std::string json = testing::ScenariosJson(testing::LoadScenarios(table));
        if (argc == 2) {
            std::cout << json;
            return 0;
        }
        std::ofstream out(argv[2], std::ios::binary);
        out << json;
        // Flushing here brings out write errors still hidden in the buffer.
        if (!out.flush()) {
            std::cerr << "make_scenarios: cannot write " << argv[2] << "\n";
            return 1;
        }
    } catch (const std::exception& error) {
        std::cerr << "make_scenarios: " << error.what() << "\n";
        return 1;
    }
}
