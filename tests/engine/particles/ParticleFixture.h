#pragma once
// A fresh asset root per test, captured log lines, and small writers for the
// files a particle definition refers to.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace particletest {

class AssetDirTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes `text` at `relative` under the asset root, making folders.
    void writeFile(const std::string& relative, const std::string& text);
    // A w×h PNG of one colour.
    void writePng(const std::string& relative, int w, int h);
    // A plist whose dict holds `keys` as <real> values plus `extra` raw XML.
    void writePlist(const std::string& relative, const std::map<std::string, double>& keys,
                    const std::string& extra = "");
    int countLogged(const std::string& fragment) const;

    std::string dir;
    std::vector<std::string> lines;
};

// Encoded PNG bytes of a w×h picture of one colour.
std::vector<unsigned char> pngBytes(int w, int h);
std::vector<unsigned char> gzip(const std::vector<unsigned char>& in);
std::string base64(const std::vector<unsigned char>& in);

}  // namespace particletest
