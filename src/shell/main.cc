#include "start.h"

int main() { return bulutkus::Start(&bulutkus::Dispatch); }
