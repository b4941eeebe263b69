// The interface texts that code puts on labels, in Chinese (cn_) and English
// (en_). Every reader picks the column itself, at the moment it reads, with
// LanguageConfig::IsChinese(): so a change of language reaches screens started
// afterwards and never re-labels one that is showing.
#pragma once

#include <string_view>

namespace swish {

// Each text is a pair of constants whose names differ only in the cn_ or en_ prefix, and a reader
// hands both to Pick. Only the naming ties a pair together, so a new text needs both halves. The
// views refer to string literals and stay valid for the whole run, so they can be kept without
// copying. Their size() counts bytes rather than characters, which makes it no measure of how wide
// a Chinese text is.
struct LanguageConfig {
  // The Chinese half of the first table. The English half below has the same keys in the same
  // order, so the two can be compared by walking down both; keep that order when adding a key.
  static constexpr std::string_view cn_highscoreBtn_text = "排行榜";
  static constexpr std::string_view cn_toulanjiBtn_text = "时间赛";
  static constexpr std::string_view cn_threepointBtn_text = "三分球大赛";
  static constexpr std::string_view cn_playertoplayer_text = "人人对战";
  static constexpr std::string_view cn_playertocomputer_text = "人机对战";
  // In this key and the next, "title" means an epithet a player holds (称号), not a heading. In
  // cn_titletable_text and cn_toulanji_title_text it is the heading of a ranking.
  static constexpr std::string_view cn_title_text = "称号列表";
  static constexpr std::string_view cn_titlelist_text = "称号";
  static constexpr std::string_view cn_cupcount_text = "奖杯";
  static constexpr std::string_view cn_resumeBtn_text = "继续";
  static constexpr std::string_view cn_replayBtn_text = "重新开始";
  static constexpr std::string_view cn_exitBtn_text = "退出";
  // The key speaks of a count, but both languages show the word for score.
  static constexpr std::string_view cn_toulancount_text = "分数";
  static constexpr std::string_view cn_time_text = "剩余时间";
  // The colon belongs to this text and the next, full-width in Chinese and ASCII in English, so a
  // reader that adds its own would show two.
  static constexpr std::string_view cn_player_text = "选手：";
  static constexpr std::string_view cn_score_text = "分数：";
  static constexpr std::string_view cn_tip_text = "Tips:只有进入前三才能进入下一轮比赛";
  static constexpr std::string_view cn_seq_text = "名次";
  static constexpr std::string_view cn_name_text = "姓名";
  // The Chinese heading names baskets made, while the English "FGM-A" is the box-score shorthand
  // for made and attempted. Check both wordings when the figures under this heading change.
  static constexpr std::string_view cn_shoot_text = "进球数";
  static constexpr std::string_view cn_ratio_text = "命中率";
  // Same wording as cn_scoretoulan_text, under a key of its own, so either label can be reworded
  // without touching the other.
  static constexpr std::string_view cn_scoretable_text = "得分";
  static constexpr std::string_view cn_highscore_text = "历史最高分";
  // This is the call to go on to the next round, not the name of a round; those are
  // cn_roundone_text and its neighbours.
  static constexpr std::string_view cn_round_text = "下一轮";
  static constexpr std::string_view cn_titletable_text = "三分球排行榜";
  static constexpr std::string_view cn_shootcount_text = "投篮次数";
  static constexpr std::string_view cn_scoretoulan_text = "得分";
  // Not the same as cn_replayBtn_text: this one says "once more", that one "start over".
  static constexpr std::string_view cn_replay_text = "再来一次";
  static constexpr std::string_view cn_submit_text = "提交分数";
  static constexpr std::string_view cn_toulanji_title_text = "投篮机排行榜";
  static constexpr std::string_view cn_clearbtn_text = "清空";
  static constexpr std::string_view cn_congratulation_text = "恭喜您赢得一枚奖杯！";
  // The two players' texts in both languages are also what ShownName compares names with. After a
  // rewording, a name kept in a history under the old text no longer matches and is shown as it
  // was stored, whatever the language.
  static constexpr std::string_view cn_player1_text = "玩家1";
  static constexpr std::string_view cn_player2_text = "玩家2";

  // The English half, key for key in the order of the Chinese one above.
  static constexpr std::string_view en_highscoreBtn_text = "Rankings";
  static constexpr std::string_view en_toulanjiBtn_text = "Race";
  static constexpr std::string_view en_threepointBtn_text = "3 Point Contest";
  static constexpr std::string_view en_playertoplayer_text = "Player vs Player";
  static constexpr std::string_view en_playertocomputer_text = "Player vs AI";
  static constexpr std::string_view en_title_text = "Epithet list";
  static constexpr std::string_view en_titlelist_text = "Epithet";
  static constexpr std::string_view en_cupcount_text = "Trophy";
  static constexpr std::string_view en_resumeBtn_text = "Resume";
  static constexpr std::string_view en_replayBtn_text = "Replay";
  static constexpr std::string_view en_exitBtn_text = "Exit";
  static constexpr std::string_view en_toulancount_text = "Score";
  static constexpr std::string_view en_time_text = "Time";
  static constexpr std::string_view en_player_text = "Player:";
  static constexpr std::string_view en_score_text = "Score:";
  static constexpr std::string_view en_tip_text =
      "Tips:Only in the top three to advance to the next round";
  static constexpr std::string_view en_seq_text = "Rank";
  static constexpr std::string_view en_name_text = "Name";
  static constexpr std::string_view en_shoot_text = "FGM-A";
  // The percent sign is part of the label. Pass this text as data and not as a printf format,
  // where the sign would begin a conversion.
  static constexpr std::string_view en_ratio_text = "FG%";
  static constexpr std::string_view en_scoretable_text = "Score";
  static constexpr std::string_view en_highscore_text = "Best score";
  static constexpr std::string_view en_round_text = "Next round";
  static constexpr std::string_view en_titletable_text = "3 point Rankings";
  static constexpr std::string_view en_shootcount_text = "FG";
  static constexpr std::string_view en_scoretoulan_text = "Score";
  static constexpr std::string_view en_replay_text = "Play again";
  static constexpr std::string_view en_submit_text = "Submit";
  static constexpr std::string_view en_toulanji_title_text = "Race rankings";
  static constexpr std::string_view en_clearbtn_text = "Clear";
  static constexpr std::string_view en_congratulation_text = "Congratulations, you win a trophy!";
  static constexpr std::string_view en_player1_text = "Player1";
  static constexpr std::string_view en_player2_text = "Player2";

  // The statistics page of the home page.
  static constexpr std::string_view cn_stats_title_text = "我的数据";
  // Baskets are broken down in two ways, by the station thrown from and by the ball's place in the
  // rack; the two headings are not interchangeable.
  static constexpr std::string_view cn_stats_station_text = "各投篮点进球";
  static constexpr std::string_view cn_stats_rack_text = "各球位进球";
  static constexpr std::string_view cn_stats_colour_text = "彩球命中率";
  // The 20 is typed into the text in both languages rather than filled in, so a different number
  // of games means editing both by hand.
  static constexpr std::string_view cn_stats_arcade_text = "时间赛每关得分（最近20局）";
  static constexpr std::string_view cn_stats_level_text = "关卡";
  static constexpr std::string_view cn_stats_games_text = "最近的比赛";
  // Each mode has its own text for having no records, because a player can have arcade games and
  // no contest, or the reverse.
  static constexpr std::string_view cn_stats_nocontest_text = "还没有三分球大赛的记录";
  static constexpr std::string_view cn_stats_noarcade_text = "还没有时间赛的记录";
  static constexpr std::string_view en_stats_title_text = "My statistics";
  static constexpr std::string_view en_stats_station_text = "Baskets per station";
  static constexpr std::string_view en_stats_rack_text = "Baskets per rack position";
  static constexpr std::string_view en_stats_colour_text = "Colour-ball rate";
  static constexpr std::string_view en_stats_arcade_text =
      "Arcade points per level (last 20 games)";
  static constexpr std::string_view en_stats_level_text = "Level";
  static constexpr std::string_view en_stats_games_text = "Recent games";
  static constexpr std::string_view en_stats_nocontest_text = "No contest played yet";
  static constexpr std::string_view en_stats_noarcade_text = "No arcade game played yet";
  // The settings panel and the first-throw hint.
  static constexpr std::string_view cn_settings_title_text = "设置";
  static constexpr std::string_view cn_settings_music_text = "音乐";
  static constexpr std::string_view cn_settings_effects_text = "音效";
  static constexpr std::string_view cn_settings_language_text = "语言";
  // The names of the languages are themselves translated: the choice for Chinese reads 中文 on a
  // Chinese screen and "Chinese" on an English one.
  static constexpr std::string_view cn_settings_chinese_text = "中文";
  static constexpr std::string_view cn_settings_english_text = "英文";
  // Tells the player that a change waits for the next start. The wording has to follow the
  // behaviour if a setting ever takes effect sooner.
  static constexpr std::string_view cn_settings_nextstart_text = "下次启动时生效";
  static constexpr std::string_view cn_settings_sensitivity_text = "滑动灵敏度";
  static constexpr std::string_view cn_settings_lefthanded_text = "左手模式";
  static constexpr std::string_view cn_settings_reducemotion_text = "减少动态效果";
  static constexpr std::string_view cn_settings_on_text = "开";
  static constexpr std::string_view cn_settings_off_text = "关";
  static constexpr std::string_view cn_settings_howtoplay_text = "玩法教学";
  // An answer to the player, not a caption: it promises that the demonstration comes again in the
  // next game, so it belongs on screen only after that has been arranged.
  static constexpr std::string_view cn_settings_howtoplay_done_text = "下一局将再次演示";
  // The direction of the swipe is spelled out in both languages and must agree with the gesture
  // that throws the ball.
  static constexpr std::string_view cn_firstthrow_text = "向上滑动投篮";
  static constexpr std::string_view en_settings_title_text = "Settings";
  static constexpr std::string_view en_settings_music_text = "Music";
  static constexpr std::string_view en_settings_effects_text = "Effects";
  static constexpr std::string_view en_settings_language_text = "Language";
  static constexpr std::string_view en_settings_chinese_text = "Chinese";
  static constexpr std::string_view en_settings_english_text = "English";
  static constexpr std::string_view en_settings_nextstart_text = "From the next start";
  static constexpr std::string_view en_settings_sensitivity_text = "Swipe sensitivity";
  static constexpr std::string_view en_settings_lefthanded_text = "Left-handed";
  static constexpr std::string_view en_settings_reducemotion_text = "Reduce motion";
  static constexpr std::string_view en_settings_on_text = "On";
  static constexpr std::string_view en_settings_off_text = "Off";
  static constexpr std::string_view en_settings_howtoplay_text = "How to play";
  static constexpr std::string_view en_settings_howtoplay_done_text = "Shown in your next game";
  static constexpr std::string_view en_firstthrow_text = "Swipe up to shoot";

  // The arcade's level-up banner: the new level and the total that clears it.
  static constexpr std::string_view cn_levelgoal_text = "第{level}关 — 目标 {goal}";
  // The dash is not an ASCII character, so even the English text needs a font that has it.
  static constexpr std::string_view en_levelgoal_text = "Level {level} — Goal {goal}";
  // The daily challenge: the home page's panel and the result strip of its game.
  static constexpr std::string_view cn_daily_title_text = "每日挑战";
  static constexpr std::string_view en_daily_title_text = "Daily challenge";
  static constexpr std::string_view cn_daily_contest_text = "三分大赛：对战电脑";
  static constexpr std::string_view en_daily_contest_text = "3-point contest against the computer";
  // The 3 repeats DailyChallenge::ARCADE_GOAL_LEVEL by hand. This header does not include that
  // class, so the compiler will not notice when the two differ; change the constant and both texts
  // together.
  static constexpr std::string_view cn_daily_arcade_text = "街机投篮：打到第3关";
  static constexpr std::string_view en_daily_arcade_text = "Arcade: reach level 3";
  // In the daily table the score of a date comes from the counted try, and practice leaves it
  // alone, so a better practice game does not raise it.
  static constexpr std::string_view cn_daily_best_text = "今日成绩";
  static constexpr std::string_view en_daily_best_text = "Today's score";
  // This text and the unfinished one below match two states of the daily table: no row for the
  // date means not played, while a row whose best is still -1 means started without a result.
  static constexpr std::string_view cn_daily_unplayed_text = "未开始";
  static constexpr std::string_view en_daily_unplayed_text = "not played yet";
  static constexpr std::string_view cn_daily_unfinished_text = "未完成";
  static constexpr std::string_view en_daily_unfinished_text = "not finished";
  // DailyChallenge::Streak supplies such a number. It still counts up to yesterday while today is
  // unplayed, so the figure does not drop to 0 at the start of a day.
  static constexpr std::string_view cn_daily_streak_text = "连续天数";
  static constexpr std::string_view en_daily_streak_text = "Days in a row";
  static constexpr std::string_view cn_daily_play_text = "开始";
  static constexpr std::string_view en_daily_play_text = "Play";
  // The word for a later try of the same date, which Begin marks as practice; the word above fits
  // the first, counted try.
  static constexpr std::string_view cn_daily_practice_text = "练习";
  static constexpr std::string_view en_daily_practice_text = "Practice";
  // Only the caption is translated. FormatCode builds the code from digits, the letters C or A and
  // the check value, so it reads the same in both languages.
  static constexpr std::string_view cn_daily_code_text = "成绩码";
  static constexpr std::string_view en_daily_code_text = "Result code";
  static constexpr std::string_view cn_daily_reached_text = "达到目标";
  static constexpr std::string_view en_daily_reached_text = "goal reached";
  // Texts of the scenes, the banners and the screens that the table above
  // leaves out, so that every screen speaks the chosen language only.
  static constexpr std::string_view cn_ready_text = "准备";
  static constexpr std::string_view cn_go_text = "开始！";
  static constexpr std::string_view cn_timeup_text = "时间到！";
  static constexpr std::string_view cn_finish_text = "完成！";
  static constexpr std::string_view cn_levelup_text = "升级！";
  static constexpr std::string_view cn_nextone_text = "下一位";
  static constexpr std::string_view cn_continue_text = "继续游戏？";
  // These names are not tied to RoundMode, which has members for rounds one and two only, so a
  // reader must choose the third by some other means.
  static constexpr std::string_view cn_roundone_text = "第一轮";
  static constexpr std::string_view cn_roundtwo_text = "第二轮";
  static constexpr std::string_view cn_roundthree_text = "第三轮";
  static constexpr std::string_view cn_cool_text = "酷！";
  static constexpr std::string_view cn_good_text = "好球！";
  static constexpr std::string_view cn_great_text = "漂亮！";
  static constexpr std::string_view cn_perfect_text = "完美！";
  // Just the word, without a placeholder such as cn_levelgoal_text has; a number beside it has to
  // be joined on by the reader.
  static constexpr std::string_view cn_combo_text = "连进";
  static constexpr std::string_view cn_skip_text = "跳过";
  static constexpr std::string_view cn_draw_text = "平局";
  static constexpr std::string_view cn_basketball_text = "篮球";
  static constexpr std::string_view cn_level_text = "关卡";
  static constexpr std::string_view cn_goal_text = "目标";
  static constexpr std::string_view cn_results_text = "比赛结果";
  static constexpr std::string_view cn_normal_text = "普通球";
  static constexpr std::string_view cn_color_text = "彩球";
  static constexpr std::string_view cn_best_text = "最高分";
  // Says the same as cn_tip_text but opens with the Chinese word for a tip instead of "Tips:". In
  // English the two keys hold identical text, so a change to the rule of the top three touches
  // four constants.
  static constexpr std::string_view cn_advance_tip_text = "提示：只有进入前三才能进入下一轮比赛";
  static constexpr std::string_view cn_gameover_text = "游戏结束";
  // The 45 seconds are typed into both languages and have to equal the time the game really adds.
  static constexpr std::string_view cn_video_tip_text = "观看视频：再玩45秒";
  static constexpr std::string_view cn_ok_text = "确定";
  static constexpr std::string_view cn_submitted_text = "已保存到本地排行榜";
  // Chinese sets words on both sides of a place number, as in 第3名, so the phrase is kept as two
  // pieces with the number between them. It opens with a comma because it continues a sentence,
  // such as the saved message above.
  static constexpr std::string_view cn_place_prefix_text = "，第";
  static constexpr std::string_view cn_place_suffix_text = "名";
  // Shown in place of the stored key "Player". ShownName tests for that key as a literal, not
  // through these constants, so this word can be changed without losing any stored name.
  static constexpr std::string_view cn_playername_text = "玩家";
  static constexpr std::string_view cn_notitle_text = "暂无称号";
  // This and the next three texts make up one prompt: its question, its request and its two
  // answers.
  static constexpr std::string_view cn_review_title_text = "喜欢这个游戏吗？";
  static constexpr std::string_view cn_review_message_text = "给我们打个五星好评吧！";
  static constexpr std::string_view cn_rate_text = "去评分";
  static constexpr std::string_view cn_later_text = "以后再说";

  // The English half of the table above.
  static constexpr std::string_view en_ready_text = "Ready";
  static constexpr std::string_view en_go_text = "Go!";
  static constexpr std::string_view en_timeup_text = "Time up!";
  static constexpr std::string_view en_finish_text = "Finish!";
  static constexpr std::string_view en_levelup_text = "Level up!";
  static constexpr std::string_view en_nextone_text = "Next one";
  static constexpr std::string_view en_continue_text = "Continue?";
  static constexpr std::string_view en_roundone_text = "Round One";
  static constexpr std::string_view en_roundtwo_text = "Round Two";
  static constexpr std::string_view en_roundthree_text = "Round Three";
  static constexpr std::string_view en_cool_text = "Cool!";
  static constexpr std::string_view en_good_text = "Good!";
  static constexpr std::string_view en_great_text = "Great!";
  static constexpr std::string_view en_perfect_text = "Perfect!";
  static constexpr std::string_view en_combo_text = "Combo";
  static constexpr std::string_view en_skip_text = "Skip";
  static constexpr std::string_view en_draw_text = "Draw";
  static constexpr std::string_view en_basketball_text = "Basketball";
  static constexpr std::string_view en_level_text = "Level";
  static constexpr std::string_view en_goal_text = "Goal";
  static constexpr std::string_view en_results_text = "Results";
  static constexpr std::string_view en_normal_text = "Normal";
  static constexpr std::string_view en_color_text = "Color";
  static constexpr std::string_view en_best_text = "Best";
  static constexpr std::string_view en_advance_tip_text =
      "Tips:Only in the top three to advance to the next round";
  static constexpr std::string_view en_gameover_text = "Game over";
  static constexpr std::string_view en_video_tip_text = "Watch a video: +45 s";
  static constexpr std::string_view en_ok_text = "OK";
  static constexpr std::string_view en_submitted_text = "Saved to the local rankings";
  // The space at the end is needed: the number follows directly, giving ", No. 3".
  static constexpr std::string_view en_place_prefix_text = ", No. ";
  static constexpr std::string_view en_place_suffix_text = "";
  static constexpr std::string_view en_playername_text = "Player";
  static constexpr std::string_view en_notitle_text = "No epithet yet";
  static constexpr std::string_view en_review_title_text = "Enjoying Swish?";
  static constexpr std::string_view en_review_message_text = "Rate us five stars in the store!";
  static constexpr std::string_view en_rate_text = "Rate";
  static constexpr std::string_view en_later_text = "Later";

  // True exactly when Config::Language is the text of Language::cn; any other
  // text ("en", "EN", "", ...) selects English.
  static bool IsChinese();
  // `cn` when IsChinese(), else `en`.
  static std::string_view Pick(std::string_view cn, std::string_view en) {
    // The language is looked up at each call and one of the two views is returned without a copy,
    // so text passed in from elsewhere than these constants must outlive the result.
    return IsChinese() ? cn : en;
  }
  // The name a participant is shown under: the player's own key "Player"
  // (which stays the key in the tables and the save) and the two players'
  // names of either language (a history kept from a game in the other
  // language holds them) in the chosen language; a computer's name as it
  // stands.
  static std::string_view ShownName(std::string_view name) {
    // The match is exact, so "Player1" does not stop here but goes on to the tests below.
    if (name == "Player") return Pick(cn_playername_text, en_playername_text);
    // Both languages are tested because the stored name may come from either: "玩家1" read on an
    // English screen becomes "Player1", and on a Chinese one stays as it is.
    if (name == cn_player1_text || name == en_player1_text)
      return Pick(cn_player1_text, en_player1_text);
    if (name == cn_player2_text || name == en_player2_text)
      return Pick(cn_player2_text, en_player2_text);
    // Here the result refers to the caller's own characters, unlike the constants returned above.
    // If `name` came from a temporary string, copy the result before that string goes away.
    return name;
  }
};

}  // namespace swish
