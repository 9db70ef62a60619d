// The feedback, report, account update and account deletion forms.
#include "tools/assets/src/Art.h"
#include "tools/assets/src/Draw.h"
#include "tools/assets/src/Widgets.h"

namespace vsassets {

namespace {

using namespace palette;

// Dialog panels leave their lower part free: the dialog's buttons sit there, inside the border.
constexpr int kDialogWidth = 400, kDialogHeight = 320;

// The lambda copies the texts and the colour, because it runs long after the arguments are gone.
// Text and star are centred on x = 200, half of kDialogWidth, and wrapping at 340 leaves 30 pixels
// on either side.
void dialog(JobList& jobs, const std::string& name, const std::string& heading, const std::string& line, Colour c)
{
    jobs.png(name, kDialogWidth, kDialogHeight, [=](Canvas& canvas) {
        panel(canvas, cream, c, 36);
        symbol(canvas.cr(), Symbol::Star, 200, 48, 56, sun);
        text(canvas.cr(), heading, 200, 94, {.size = 38, .colour = c.shade(-0.25)});
        text(canvas.cr(), line, 200, 160, {.size = 22, .colour = ink, .bold = false, .wrapWidth = 340});
    });
}

// The message of a post the service did not take, shared by the four forms.
void failureDialog(JobList& jobs)
{
    jobs.png("form_fail_dialog_bg.png", kDialogWidth, kDialogHeight, [](Canvas& canvas) {
        panel(canvas, cream, purple, 36);
        symbol(canvas.cr(), Symbol::Retry, 200, 50, 56, purple);
        // Smaller than the other dialogs' headings because it is longer and not wrapped: twelve
        // full-width characters take about 336 pixels at 28, but 456 at 38, more than the panel's
        // 400.
        text(canvas.cr(), "没有发送成功，请稍后再试", 200, 112, {.size = 28, .colour = purple.shade(-0.3)});
        text(canvas.cr(), "可以点“再试一次”重新发送。", 200, 170,
             {.size = 22, .colour = ink, .bold = false, .wrapWidth = 340});
    });
}

void pill(JobList& jobs, const std::string& name, const std::string& caption, Colour c)
{
    // Captures by value, so callers may pass temporaries for the caption.
    jobs.png(name, 180, 70, [=](Canvas& canvas) { button(canvas, caption, c); });
}

}  // namespace

void addFormArt(JobList& jobs)
{
    // The three form backgrounds differ only in the sky's top colour and the seed; the other
    // settings keep their defaults.
    jobs.png("comment_bg.png", 800, 480,
             [](Canvas& c) { background(c, {.skyTop = Colour::rgb(0xa8e0ff), .seed = 11}); });
    jobs.png("comment_update_bg.png", 800, 480,
             [](Canvas& c) { background(c, {.skyTop = Colour::rgb(0x9ee6d8), .seed = 12}); });
    jobs.png("del_account_bg.png", 800, 480,
             [](Canvas& c) { background(c, {.skyTop = Colour::rgb(0xffc9b8), .seed = 13}); });
    const struct {
        const char* name;
        const char* caption;
        Colour colour;
    } titles[] = {{"comment_title.png", "意见反馈", blue},
                  {"c_jubao_title.png", "举报", orange},
                  {"comment_update_title.png", "更新账号信息", teal},
                  {"del_account_title.png", "注销账号", coral}};
    // Copying the row is enough to outlive the array, as its pointers refer to string literals,
    // which last as long as the program.
    for (const auto& t : titles) jobs.png(t.name, 400, 100, [t](Canvas& c) { titleBanner(c, t.caption, t.colour); });
    pill(jobs, "comment_btn_commit.png", "提交", green);
    pill(jobs, "c_jubao_btn_commit.png", "提交举报", orange);
    pill(jobs, "comment_btn_cancel.png", "取消", purple);
    pill(jobs, "comment_btn_back.png", "返回", blue);
    pill(jobs, "comment_update_btn_ok.png", "提交", teal);
    pill(jobs, "del_account_btn_ok.png", "确认注销", coral);
    pill(jobs, "form_btn_retry.png", "再试一次", orange);
    jobs.png("comment_editbox_bg.png", 528, 228, [](Canvas& c) { panel(c, white, sky, 24); });
    // Each dialog repeats the colour of its form's title banner above, so the two need changing
    // together. The line under the heading may wrap, the heading may not: it must fit the width at
    // size 38.
    dialog(jobs, "comment_dialog_bg.png", "感谢反馈", "谢谢你的意见，我们会认真看哦！", blue);
    dialog(jobs, "c_jubao_dialog_bg.png", "举报已提交", "我们会尽快核实处理。", orange);
    dialog(jobs, "comment_update_dialog_bg.png", "申请已提交", "我们会尽快为你更新账号信息。", teal);
    dialog(jobs, "del_account_dialog_bg.png", "申请已提交", "我们会尽快删除与你的用户编号有关的资料。", coral);
    failureDialog(jobs);
}

}  // namespace vsassets
