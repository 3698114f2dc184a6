#include <iostream>

int main() {
    std::cout << "garagem\n";
    return 0;
}
