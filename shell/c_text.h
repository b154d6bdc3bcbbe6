// The interface text table of a scene: fourteen captions in the stored language and the
// notice texts by key.
//
// One sits on "ctext" in the menu, the classic game scenes and the result scene, and on
// "p_menu" in the arcade scenes. Its own start step fills the fields, so scene builders
// create it before anything that reads it. f_text() reads the stored language at the
// moment of the call, not the fields.
#pragma once

#include <string>

#include "engine/object.h"

namespace dt {

class c_text : public Behaviour<c_text> {
 public:
  // Before the table is filled its fields hold the English texts.
  std::string ok = "OK";
  std::string cancel = "Cancel";
  std::string quit = "Quit?";
  std::string returnmenu = "Return Menu";
  std::string needheart = "Need More Heard";
  std::string appeva = "APP Evaluation";
  std::string chargeheart = "Charge Heart";
  std::string maintitle = " Duel Table ";
  std::string notice = "Notice";
  std::string returnmainmenu = "Return To Main Menu?";
  std::string victory = "You Win!!";
  std::string defeat = "You Lose..";
  std::string draw = "Draw..";
  std::string other = " Other Games ";

  void start() override { f_start(); }
  // Fills every field in the language stored under "lang" ("Korean" or anything else).
  void f_start();
  // The notice text for `st` in the stored language, or "NOMATCH".
  std::string f_text(const std::string& st) const;
};

// True when the stored language is exactly "Korean".
bool is_korean(Engine& engine);

}  // namespace dt
