#pragma once
// Makes the demo service's book files from the book sources in assets/books/:
//
//   assets/books/books.json: {"books": [{"number": 1, "use": true, "version": 1,
//                                        "sources": ["qv_b_eng_sub1_book01/qv_b_eng_sub1_book01.json"]}, ...]}
//
// Each book gets one bundle, named by its book content name ("qv_b_eng_sub1_book" + the number in
// two digits) + ".bundle": one content document merging the objects, clips, sprites and
// animations of its sources (paths below assets/books/; "{NN}" in a source stands for the book's
// number in two digits), and holding an object of the book content name. Beside it its
// "AssetBundleInfo.txt", and for all books the book list, whose "Path" entries point at the folders.
#include <map>
#include <string>

namespace books {

// File contents by path below the service folder (assets/service/). Throws std::runtime_error
// naming the source and the fault.
std::map<std::string, std::string> MakeServiceFiles(const std::string& assetsDir);

// Writes the files below the service folder; throws on failure.
void WriteServiceFiles(const std::string& serviceDir, const std::map<std::string, std::string>& files);

}  // namespace books
