/*
 * Passes the process arguments to Start, with Dispatch handling commands.
 */
#include "start.h"

int main(int argc, char** argv) { return bulutkus::Start(&bulutkus::Dispatch, {argv, static_cast<std::size_t>(argc)}); }
