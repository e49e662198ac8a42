function [p, predicted, singular, flat] = dogleg(J, r, d, radius, row_block, col_block)
% Powell's dogleg step for several independent square systems at once: for
% every block b the step p_b minimising |r_b + J_b*p_b| over the scaled
% trust region |d_b.*p_b| <= radius(b). J is block diagonal in the blocks
% row_block (per row of J and r) and col_block (per column, scaling d),
% numbered 1..numel(radius).
%   predicted  per block |r_b + J_b*p_b|^2, the model's residual
%   singular   per block: its Jacobian is singular (a pivot of the LU
%              factorisation negligible against the block's entries); its
%              Newton point is then a regularised least-squares step
%   flat       per block: the gradient of |r_b|^2 vanishes (a stationary
%              point: no step can decrease the residuals to first order)
count = numel(radius);
[newton, singular] = newton_point(J, r, row_block, col_block, count);
if any(singular)
  newton = regularised_point(J, r, d, newton, singular, row_block, col_block);
end

% The Cauchy point: the minimum of the model along the scaled steepest
% descent -g, g = D^-1*J'*r.
g = (J' * r) ./ d;
g_norm2 = tarn.internal.group_sum(col_block, g .^ 2, count);
curvature = tarn.internal.group_sum(row_block, (J * (g ./ d)) .^ 2, count);
flat = g_norm2 == 0 | curvature == 0;
tau = g_norm2 ./ curvature;
tau(flat) = 0;
z_cauchy = -tau(col_block) .* g;
z_newton = d .* newton;
newton_norm = sqrt(tarn.internal.group_sum(col_block, z_newton .^ 2, count));
cauchy_norm = tau .* sqrt(g_norm2);

% Inside the region the Newton point; else the steepest descent cut at the
% boundary when the Cauchy point lies outside, and otherwise the point of
% the segment from the Cauchy to the Newton point on the boundary.
inside = newton_norm <= radius;
cut = ~inside & (cauchy_norm >= radius | flat);
bend = ~inside & ~cut;
w = z_newton - z_cauchy;
a = tarn.internal.group_sum(col_block, w .^ 2, count);
b = 2 * tarn.internal.group_sum(col_block, z_cauchy .* w, count);
c = cauchy_norm .^ 2 - radius .^ 2;
beta = (-b + sqrt(max(b .^ 2 - 4 * a .* c, 0))) ./ (2 * a);
beta(~bend) = 0;
g_norm = sqrt(g_norm2);
along = -radius ./ g_norm;
along(flat) = 0;
% A flat block outside the region moves along its Newton direction.
newton_cut = radius ./ max(newton_norm, realmin);
z = zeros(size(z_newton));
sel = inside(col_block);
z(sel) = z_newton(sel);
sel = cut(col_block) & ~flat(col_block);
z(sel) = along(col_block(sel)) .* g(sel);
sel = cut(col_block) & flat(col_block);
z(sel) = newton_cut(col_block(sel)) .* z_newton(sel);
sel = bend(col_block);
z(sel) = z_cauchy(sel) + beta(col_block(sel)) .* w(sel);
z(~isfinite(z)) = 0;
p = z ./ d;
predicted = tarn.internal.group_sum(row_block, (r + J * p) .^ 2, count);
end

function [newton, singular] = newton_point(J, r, row_block, col_block, count)
% -J\r by a sparse LU factorisation P*J*Q = L*U, whose pivots show which
% blocks are singular.
[L, U, P, Q] = lu(J);
pivot = abs(full(diag(U)));
scale = tarn.internal.group_max(row_block, full(max(abs(J), [], 2)), count);
size_b = tarn.internal.group_sum(col_block, 1, count);
pivot_block = col_block(Q' * (1:numel(col_block))');
negligible = pivot <= 1e3 * eps * size_b(pivot_block) .* scale(pivot_block) | ~isfinite(pivot);
singular = tarn.internal.group_max(pivot_block, negligible, count) > 0;
[message, identifier] = lastwarn();
state = warning('off', 'all');
newton = Q * (U \ (L \ (P * -r)));
warning(state);
lastwarn(message, identifier);
end

function newton = regularised_point(J, r, d, newton, singular, row_block, col_block)
% For the singular blocks the Levenberg-Marquardt step
% (J'J + mu*D^2) p = -J'r, with mu small against each block's J'J.
eqs = singular(row_block);
cols = find(singular(col_block));
Js = J(eqs, cols);
A = Js' * Js;
diagonal = full(abs(diag(A)));
mu = 1e-8 * max(tarn.internal.group_max(col_block(cols), diagonal, numel(singular)), 1e-300);
damping = mu(col_block(cols)) .* d(cols) .^ 2;
newton(cols) = -((A + spdiags(damping, 0, numel(cols), numel(cols))) \ (Js' * r(eqs)));
end
