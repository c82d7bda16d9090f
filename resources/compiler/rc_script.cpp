/*
 * Turns a resource script into resource entries in two passes. The lexer first flattens the script
 * and its includes into one token list, each token carrying the file and line it came from; the
 * parser then walks that list one statement at a time and appends to the shared result. Both
 * passes add to the result's input list, so it holds scripts first and resource files after them.
 * Errors leave by exception from the point where they are found, and no partial result is
 * returned. The lexer stays in use during parsing because it also resolves resource file names.
 */
#include "resources/compiler/rc_script.h"

#include <cctype>
#include <fstream>
#include <iterator>
#include <sstream>

#include "resources/compiler/version_resource.h"

namespace rc {
namespace {

namespace fs = std::filesystem;

enum class TokenKind { kWord, kString, kComma, kBegin, kEnd, kBar, kEndOfInput };

struct Token {
  TokenKind kind;
  std::string text;
  std::string where;  // "file:line"
};

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

[[noreturn]] void Fail(const std::string& where, const std::string& message) {
  throw CompileError{where + ": " + message};
}

std::string Upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

// Splits scripts into tokens, following #include into the included file.
class Lexer {
 public:
  Lexer(std::vector<fs::path> folders, std::vector<fs::path>* inputs)
      : folders_(std::move(folders)), inputs_(inputs) {}

  // Appends the script's tokens to the shared list, so an included file's tokens land exactly
  // where its #include stood. The script is recorded before it is tokenized, which puts an
  // including script ahead of the ones it includes; a file included twice is listed twice.
  void Read(const fs::path& script, const std::string& included_from) {
    // depth_ counts the scripts still being read, so a script that includes itself ends here
    // rather than recursing without limit. The top script enters at depth 0, which lets 17 scripts
    // be open at once.
    if (depth_ > 16) Fail(included_from, "#include nested too deeply");
    std::ifstream probe(script);
    if (!probe) Fail(included_from, "cannot read '" + script.string() + "'");
    inputs_->push_back(script);
    ++depth_;
    Tokenize(ReadFile(script), script);
    --depth_;
  }

  // Call once, after the last Read: the tokens are moved out. The closing end token gives the
  // parser a stopping point and carries the last known position, so an error about a script that
  // ends too early still names a line.
  std::vector<Token> Take() {
    tokens_.push_back({TokenKind::kEndOfInput, "", last_where_});
    return std::move(tokens_);
  }

  // The first of the search folders holding `name`, else the folder beside
  // (for an #include, the including script's); an absolute name as it is.
  fs::path Find(const std::string& name, const fs::path& beside, const std::string& where) const {
    const fs::path wanted(name);
    if (wanted.is_absolute()) {
      if (fs::is_regular_file(wanted)) return wanted;
    } else {
      for (const fs::path& folder : folders_) {
        if (fs::is_regular_file(folder / wanted)) return folder / wanted;
      }
      if (!beside.empty() && fs::is_regular_file(beside / wanted)) return beside / wanted;
    }
    // Reached only when no candidate was a regular file. Fail does not return, so no path is
    // needed after it.
    std::string searched;
    for (const fs::path& folder : folders_)
      searched += (searched.empty() ? "" : ", ") + folder.string();
    if (!beside.empty()) searched += (searched.empty() ? "" : ", ") + beside.string();
    Fail(where, "file '" + name + "' not found in: " + searched);
  }

 private:
  void Tokenize(const std::string& text, const fs::path& file) {
    int line = 1;
    bool line_start = true;
    // Captures line by reference, so each call reports the line reached at that moment.
    auto where = [&] { return file.string() + ":" + std::to_string(line); };
    for (size_t i = 0; i < text.size();) {
      const char c = text[i];
      if (c == '\n') {
        ++line;
        line_start = true;
        ++i;
        continue;
      }
      if (std::isspace(static_cast<unsigned char>(c))) {
        ++i;
        continue;
      }
      if (text.compare(i, 2, "//") == 0) {
        while (i < text.size() && text[i] != '\n') ++i;
        continue;
      }
      if (text.compare(i, 2, "/*") == 0) {
        const size_t close = text.find("*/", i + 2);
        if (close == std::string::npos) Fail(where(), "comment not closed");
        for (size_t k = i; k < close; ++k) line += text[k] == '\n';
        i = close + 2;
        continue;
      }
      last_where_ = where();
      // Spaces and comments leave line_start set, so a directive may be indented. After any other
      // token on the line, '#' falls through to the unexpected character error.
      if (c == '#' && line_start) {
        size_t end = text.find('\n', i);
        if (end == std::string::npos) end = text.size();
        Directive(text.substr(i, end - i), file, where());
        // Stops on the newline, not after it, so the main loop still counts the line.
        i = end;
        continue;
      }
      line_start = false;
      if (c == '"') {
        std::string value;
        for (++i;; ++i) {
          if (i >= text.size() || text[i] == '\n') Fail(where(), "text not closed");
          if (text[i] == '"') {
            if (i + 1 < text.size() && text[i + 1] == '"') {  // "" is a quote
              value += '"';
              ++i;
              continue;
            }
            break;
          }
          if (text[i] == '\\') {
            if (i + 1 >= text.size()) Fail(where(), "text not closed");
            const char e = text[++i];
            if (e != '\\' && e != '"')
              Fail(where(), std::string("escape \\") + e + " is not supported");
            value += e;
            continue;
          }
          value += text[i];
        }
        ++i;
        tokens_.push_back({TokenKind::kString, value, where()});
        continue;
      }
      if (c == ',' || c == '{' || c == '}' || c == '|') {
        const TokenKind kind = c == ','   ? TokenKind::kComma
                               : c == '{' ? TokenKind::kBegin
                               : c == '}' ? TokenKind::kEnd
                                          : TokenKind::kBar;
        tokens_.push_back({kind, std::string(1, c), where()});
        ++i;
        continue;
      }
      // Numbers become words too; the parser tells them apart by their first digit. BEGIN and END
      // in any case become the same kinds as { and }, while the word keeps its own spelling for
      // error messages.
      if (std::isalnum(static_cast<unsigned char>(c)) || c == '_') {
        size_t end = i;
        while (end < text.size() &&
               (std::isalnum(static_cast<unsigned char>(text[end])) || text[end] == '_'))
          ++end;
        std::string word = text.substr(i, end - i);
        const std::string upper = Upper(word);
        TokenKind kind = TokenKind::kWord;
        if (upper == "BEGIN") kind = TokenKind::kBegin;
        if (upper == "END") kind = TokenKind::kEnd;
        tokens_.push_back({kind, word, where()});
        i = end;
        continue;
      }
      Fail(where(), std::string("unexpected character '") + c + "'");
    }
  }

  void Directive(const std::string& directive, const fs::path& file, const std::string& where) {
    std::istringstream in(directive.substr(1));
    std::string name;
    in >> name;
    if (name != "include") Fail(where, "directive '#" + name + "' is not supported");
    std::string rest;
    std::getline(in, rest);
    // Takes the raw text between the first and last quote, without the escape handling of ordinary
    // strings. A carriage return after the closing quote is dropped this way.
    const size_t open = rest.find('"'), close = rest.rfind('"');
    if (open == std::string::npos || close == open) Fail(where, "#include needs a \"file\"");
    const std::string included = rest.substr(open + 1, close - open - 1);
    Read(Find(included, file.parent_path(), where), where);
  }

  std::vector<fs::path> folders_;
  std::vector<fs::path>* inputs_;
  std::vector<Token> tokens_;
  std::string last_where_;
  int depth_ = 0;
};

// Recursive descent over the token list, with at_ as the only position. Each method starts on the
// first token of its construct and leaves at_ just past the last one.
class Parser {
 public:
  Parser(std::vector<Token> tokens, const Lexer& lexer, CompileResult* result)
      : tokens_(std::move(tokens)), lexer_(lexer), result_(result) {}

  void Run() {
    while (Peek().kind != TokenKind::kEndOfInput) Statement();
  }

 private:
  // Clamped to the end token, so looking past the end is valid and yields kEndOfInput again. This
  // relies on the list never being empty, which Take ensures.
  const Token& Peek(size_t ahead = 0) const {
    return tokens_[std::min(at_ + ahead, tokens_.size() - 1)];
  }
  Token Next() {
    Token t = Peek();
    if (at_ < tokens_.size() - 1) ++at_;
    return t;
  }
  Token Expect(TokenKind kind, const std::string& what) {
    if (Peek().kind != kind)
      Fail(Peek().where, "expected " + what + ", found '" + Peek().text + "'");
    return Next();
  }
  // The word is folded to upper case before comparing, so `upper` must itself be in upper case to
  // match.
  bool IsWord(const Token& t, const char* upper) const {
    return t.kind == TokenKind::kWord && Upper(t.text) == upper;
  }

  static bool IsNumber(const std::string& word) {
    return std::isdigit(static_cast<unsigned char>(word[0]));
  }

  // Base 0 lets the prefix choose the base: 0x10 is 16, 010 is 8 and 10 is ten. Suffixes are
  // stripped first, so 0x4L reads as 4. stoul stops quietly at the first bad character, hence the
  // check that it used every digit; the range check matters where unsigned long is wider than 32
  // bits.
  static uint32_t Number(const Token& t) {
    std::string digits = t.text;
    while (!digits.empty() && (digits.back() == 'L' || digits.back() == 'l' ||
                               digits.back() == 'U' || digits.back() == 'u'))
      digits.pop_back();
    size_t used = 0;
    unsigned long value = 0;
    try {
      value = std::stoul(digits, &used, 0);
    } catch (...) {
      used = 0;
    }
    if (digits.empty() || used != digits.size() || value > 0xFFFFFFFFul)
      Fail(t.where, "'" + t.text + "' is not a number");
    return static_cast<uint32_t>(value);
  }

  // A number, or numbers joined by |.
  uint32_t NumberExpression() {
    uint32_t value = Number(Expect(TokenKind::kWord, "a number"));
    while (Peek().kind == TokenKind::kBar) {
      Next();
      value |= Number(Expect(TokenKind::kWord, "a number"));
    }
    return value;
  }

  // A word starting with a digit must be a whole number, so 10abc is an error and not a name.
  // Names are folded to upper case, which makes click and CLICK the same key.
  platform::ResourceKey Key(const Token& t) {
    if (t.kind != TokenKind::kWord)
      Fail(t.where, "expected an id or a name, found '" + t.text + "'");
    if (IsNumber(t.text)) {
      const uint32_t n = Number(t);
      if (n > 0xFFFF) Fail(t.where, "id " + t.text + " does not fit in 16 bits");
      return platform::ResourceKey(static_cast<uint16_t>(n));
    }
    return platform::ResourceKey(Upper(t.text));
  }

  void Statement() {
    if (IsWord(Peek(), "LANGUAGE")) {
      Next();
      const uint32_t primary = NumberExpression();
      Expect(TokenKind::kComma, "','");
      const uint32_t sub = NumberExpression();
      if (primary > 0x3FF || sub > 0x3F) Fail(Peek().where, "language out of range");
      // The primary language fills the low 10 bits and the sublanguage the 6 above, which is what
      // the range check guards. For 9, 1 this gives 1 << 10 | 9 = 0x409. The setting lasts until
      // the next LANGUAGE, even across the end of an included file.
      language_ = static_cast<uint16_t>(sub << 10 | primary);
      return;
    }
    const Token name = Next();
    const platform::ResourceKey key = Key(name);
    const Token type = Expect(TokenKind::kWord, "a resource type");
    // Handled before a file name is expected, because here fields and a block follow the type.
    if (IsWord(type, "VERSIONINFO")) {
      Add(name, platform::ResourceKey(platform::RESOURCE_TYPE_VERSION), key, VersionInfo());
      return;
    }
    // Without this list these types would reach the general case below and be stored as raw files
    // under a type of that name.
    static const char* const kUnsupported[] = {"ICON",     "CURSOR",       "MENU",         "DIALOG",
                                               "DIALOGEX", "STRINGTABLE",  "ACCELERATORS", "FONT",
                                               "HTML",     "MESSAGETABLE", "MANIFEST"};
    for (const char* u : kUnsupported) {
      if (IsWord(type, u))
        Fail(type.where, std::string("resource type ") + u + " is not supported");
    }
    const Token file = Expect(TokenKind::kString, "a \"file\" name");
    // The empty second argument means a relative resource file is looked for in the search folders
    // only, not beside the script as an #include is.
    const fs::path path = lexer_.Find(file.text, fs::path(), file.where);
    result_->inputs.push_back(path);
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> bytes(std::istreambuf_iterator<char>(in), {});
    // The size is tested first, so the signature bytes are read only when present. The minimum is
    // 54 bytes: the file header plus a 40-byte info header.
    if (IsWord(type, "BITMAP")) {
      // The resource is the bitmap without its 14-byte file header.
      if (bytes.size() < 14 + 40 || bytes[0] != 'B' || bytes[1] != 'M')
        Fail(file.where, "'" + path.string() + "' is not a bitmap file");
      bytes.erase(bytes.begin(), bytes.begin() + 14);
      Add(name, platform::ResourceKey(platform::RESOURCE_TYPE_BITMAP), key, std::move(bytes));
      return;
    }
    Add(name, Key(type), key, std::move(bytes));
  }

  // A resource is identified by type, name and language together, so the same name may recur under
  // another LANGUAGE. `where` is the statement's first token, used for the error position.
  void Add(const Token& where, platform::ResourceKey type, platform::ResourceKey name,
           std::vector<uint8_t> data) {
    for (const platform::ModuleResource& r : result_->resources) {
      if (platform::SameResourceKey(r.type, type) && platform::SameResourceKey(r.name, name) &&
          r.language == language_)
        Fail(where.where, "resource " + type.ToString() + " " + name.ToString() + " in language " +
                              std::to_string(language_) + " is given twice");
    }
    result_->resources.push_back(platform::ModuleResource{.type = std::move(type),
                                                          .name = std::move(name),
                                                          .language = language_,
                                                          .data = std::move(data)});
  }

  // VERSIONINFO: fixed fields, then the block tree.
  std::vector<uint8_t> VersionInfo() {
    FixedVersionFields fixed;
    // BEGIN and { have their own kind, so the fields end at the block without a lookahead. Fields
    // may come in any order, and a repeated one overwrites the earlier value.
    while (Peek().kind == TokenKind::kWord) {
      const Token field = Next();
      const std::string upper = Upper(field.text);
      if (upper == "FILEVERSION" || upper == "PRODUCTVERSION") {
        std::array<uint16_t, 4> parts{};
        // A missing comma ends the list early and the remaining parts stay zero: FILEVERSION 1,2
        // gives 1,2,0,0.
        for (size_t i = 0; i < 4; ++i) {
          const uint32_t n = NumberExpression();
          if (n > 0xFFFF) Fail(field.where, "version part does not fit in 16 bits");
          parts[i] = static_cast<uint16_t>(n);
          if (Peek().kind != TokenKind::kComma) break;
          Next();
        }
        (upper == "FILEVERSION" ? fixed.file_version : fixed.product_version) = parts;
      } else if (upper == "FILEFLAGSMASK") {
        fixed.file_flags_mask = NumberExpression();
      } else if (upper == "FILEFLAGS") {
        fixed.file_flags = NumberExpression();
      } else if (upper == "FILEOS") {
        fixed.file_os = NumberExpression();
      } else if (upper == "FILETYPE") {
        fixed.file_type = NumberExpression();
      } else if (upper == "FILESUBTYPE") {
        fixed.file_subtype = NumberExpression();
      } else {
        Fail(field.where, "unknown VERSIONINFO field '" + field.text + "'");
      }
    }
    VersionNode root{.key = "VS_VERSION_INFO"};
    Blocks(&root);
    return EncodeVersionInfo(fixed, root);
  }

  // BEGIN (BLOCK "name" BEGIN ... END | VALUE "key", values)* END
  void Blocks(VersionNode* parent) {
    Expect(TokenKind::kBegin, "BEGIN");
    // A missing END cannot loop forever: the end token is not a word, so the next Expect fails.
    while (Peek().kind != TokenKind::kEnd) {
      const Token what = Expect(TokenKind::kWord, "BLOCK or VALUE");
      VersionNode node{.key = Expect(TokenKind::kString, "a \"name\"").text};
      if (IsWord(what, "BLOCK")) {
        node.is_block = true;
        // The nested call consumes the block's own BEGIN and END, so the loop resumes at the next
        // sibling.
        Blocks(&node);
      } else if (IsWord(what, "VALUE")) {
        while (Peek().kind == TokenKind::kComma) {
          Next();
          if (Peek().kind == TokenKind::kString) {
            // A text must be the only value, so it is refused after numbers as well as after
            // another text.
            if (!node.words.empty() || node.is_text) Fail(Peek().where, "one text per VALUE");
            node.text = Next().text;
            node.is_text = true;
          } else {
            if (node.is_text) Fail(Peek().where, "a VALUE holds a text or numbers, not both");
            const uint32_t n = NumberExpression();
            if (n > 0xFFFF) Fail(Peek().where, "VALUE numbers are 16-bit here");
            node.words.push_back(static_cast<uint16_t>(n));
          }
        }
      } else {
        Fail(what.where, "expected BLOCK or VALUE, found '" + what.text + "'");
      }
      // Moved in only once complete, with its children already attached.
      parent->children.push_back(std::move(node));
    }
    Next();
  }

  std::vector<Token> tokens_;
  size_t at_ = 0;
  // A reference, so the lexer must outlive the parser. Its tokens have been moved out by then, but
  // Find needs only the folders.
  const Lexer& lexer_;
  CompileResult* result_;
  uint16_t language_ = platform::LANGUAGE_US_ENGLISH;  // windres's default too
};

}  // namespace

CompileResult CompileScript(const fs::path& script, const std::vector<fs::path>& search_folders) {
  CompileResult result;
  Lexer lexer(search_folders, &result.inputs);
  lexer.Read(script, script.string());
  Parser parser(lexer.Take(), lexer, &result);
  parser.Run();
  return result;
}

}  // namespace rc
