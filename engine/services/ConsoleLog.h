#pragma once
#include <iostream>
#include <string>

#include "engine/services/Log.h"

namespace engine {

/// The desktop log: information on stdout, errors on stderr, one bare line each.
class ConsoleLog : public Log {
  public:
    void Info(const std::string& line) override { std::cout << line << '\n' << std::flush; }
    void Error(const std::string& line) override { std::cerr << line << '\n' << std::flush; }
};

} // namespace engine
