// toycomputer: the game in a window, or headless, or as a content check, or playing an
// automation script. `toycomputer --help` lists the options.
#include <iostream>

#include "content_validator.h"
#include "program.h"
#include "program_options.h"
#include "toy/storage/resources.h"

int main(int argc, char** argv) {
    std::string error;
    const auto options = ProgramOptions::parse(argc, argv, error);
    if (!options) {
        std::cerr << "toycomputer: " << error << "\n";
        return 2;
    }
    if (options->help) {
        std::cout << ProgramOptions::usage();
        return 0;
    }
    if (options->validate) {
        const auto content =
            options->content.empty() ? toy::Resources::defaultContentRoot() : options->content;
        return ContentValidator(content).run(std::cout) == 0 ? 0 : 1;
    }
    return Program(*options).run();
}
