// qv_make_books ASSETS_DIR: makes each demo book's bundle and info file from assets/books/ and
// lays them out in the demo service folder, with the book list.
#include <exception>
#include <iostream>

#include "books/make_books.h"

int main(int argc, char** argv) {
  const std::string usage = "usage: qv_make_books ASSETS_DIR\n";
  if (argc == 2 && (std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h")) {
    std::cout << usage;
    return 0;
  }
  if (argc != 2 || argv[1][0] == '-') {
    std::cerr << usage;
    return 2;
  }
  std::string assets = argv[1];
  try {
    auto files = books::MakeServiceFiles(assets);
    books::WriteServiceFiles(assets + "/service", files);
    for (auto& [path, text] : files) std::cout << "service/" << path << "\n";
  } catch (const std::exception& e) {
    std::cerr << "qv_make_books: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
